// The trend model fed with tick reports: which series a reply goes to, where a line breaks,
// where the time axis is marked, and how much is kept.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/trend/trend_model.h"

namespace vfd {
namespace {

// One tick: a reply of `parameter` with `value`, or none when parameter is -1.
struct Tick {
  int parameter;
  std::uint16_t value = 0;
  int driveTypeIndex = 1;
  std::uint8_t address = 1;
  std::string text = {};
};

class Feeder {
 public:
  explicit Feeder(TrendOptions options = {}) : model(options) {}

  void Feed(const std::vector<Tick>& ticks) {
    for (const Tick& t : ticks) {
      TickReport report;
      report.tick = tick_;
      if (t.parameter >= 0) {
        report.reply = Reply{static_cast<std::uint8_t>(t.parameter), t.value};
        report.check = ReplyCheck::kAccepted;
        report.driveTypeIndex = t.driveTypeIndex;
        report.driveAddress = t.address;
        report.replyText = t.text;
      }
      model.Add(report, tick_ * 100);
      ++tick_;
    }
  }

  TrendModel model;

 private:
  std::uint32_t tick_ = 1;
};

struct Seen {
  std::size_t series;
  std::uint32_t tick;
  bool startsSegment;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> AllSamples(const TrendModel& model) {
  std::vector<Seen> seen;
  for (std::size_t s = 0; s < model.SeriesCount(); ++s) {
    for (std::size_t i = 0; i < model.Series(s).Size(); ++i) {
      seen.push_back({s, model.Series(s)[i].tick, model.Series(s)[i].startsSegment});
    }
  }
  return seen;
}

TEST(TrendModel, LinesJoinConsecutiveRepliesOfOneParameterOnly) {
  Feeder feeder;
  feeder.Feed({
      {2, 500},  // tick 1: a new series
      {2, 510},  // 2: joined
      {-1},      // 3: nothing accepted
      {2, 520},  // 4: after a gap
      {3, 42},   // 5: another parameter, a series of its own
      {3, 43},   // 6
      {2, 530},  // 7: back to the first: not joined across the other's replies
      {2, 540},  // 8
  });
  const TrendModel& model = feeder.model;
  ASSERT_EQ(model.SeriesCount(), 2u);
  EXPECT_EQ(model.Series(0).Info().name, "frekvencia");
  EXPECT_EQ(model.Series(0).Info().unit, "Hz");
  EXPECT_EQ(model.Series(1).Info().name, "Imotor");
  EXPECT_EQ(AllSamples(model), (std::vector<Seen>{{0, 1, true},
                                                  {0, 2, false},
                                                  {0, 4, true},
                                                  {0, 7, true},
                                                  {0, 8, false},
                                                  {1, 5, true},
                                                  {1, 6, false}}));
  EXPECT_EQ(model.CurrentSeries(), 0u);
  EXPECT_EQ(model.SampleCount(), 7u);
  EXPECT_EQ(model.Series(0).Value(model.Series(0)[4].raw), 54.0);
  EXPECT_TRUE(model.Marks().empty());
}

TEST(TrendModel, DriveTypeOrAddressChangeMarksTheAxisAndBreaksTheLine) {
  Feeder feeder;
  feeder.Feed({
      {2, 500, 1, 1},
      {2, 500, 1, 2},    // tick 2: another address: that drive's own series
      {2, 500, 1, 2},    // 3
      {2, 500, 0, 2},    // 4: RZA: its own series, the same name
      {13, 1500, 0, 2},  // 5: "fordulatszám" under RZA
      {2, 500, 5, 2},    // 6: any index but 0 is NBE/NBK/NBT
  });
  const TrendModel& model = feeder.model;
  ASSERT_EQ(model.Marks().size(), 3u);
  EXPECT_EQ(model.Marks()[0].tick, 2u);
  EXPECT_EQ(model.Marks()[0].address, 2);
  EXPECT_EQ(model.Marks()[0].ms, 200u);
  EXPECT_EQ(model.Marks()[1].tick, 4u);
  EXPECT_EQ(model.Marks()[1].driveType, DriveType::kRza);
  EXPECT_EQ(model.Marks()[2].tick, 6u);
  EXPECT_EQ(model.Marks()[2].driveType, DriveType::kNbe);

  ASSERT_EQ(model.SeriesCount(), 4u);
  EXPECT_EQ(model.Series(0).Info().address, 1);
  EXPECT_EQ(model.Series(1).Info().address, 2);
  EXPECT_EQ(model.Series(2).Info().driveType, DriveType::kRza);
  EXPECT_EQ(model.Series(2).Info().name, "frekvencia");
  EXPECT_EQ(model.Series(3).Info().name, "fordulatszám");
  EXPECT_EQ(model.Series(3).Info().unit, "rpm");
  EXPECT_EQ(
      AllSamples(model),
      (std::vector<Seen>{
          {0, 1, true}, {1, 2, true}, {1, 3, false}, {1, 6, true}, {2, 4, true}, {3, 5, true}}));
}

TEST(TrendModel, SeriesTitlesNameTheTypeAndTheAddressOnlyWhereTheyTellSeriesApart) {
  Feeder feeder;
  feeder.Feed({{2, 500, 1, 1}, {3, 40, 1, 1}});
  EXPECT_EQ(SeriesTitle(feeder.model, 0), "frekvencia");
  feeder.Feed({{2, 500, 0, 1}});  // the same drive read under RZA
  EXPECT_EQ(SeriesTitle(feeder.model, 0), "frekvencia (NBE/NBK/NBT)");
  EXPECT_EQ(SeriesTitle(feeder.model, 2), "frekvencia (RZA)");
  feeder.Feed({{2, 500, 1, 3}});  // another drive
  EXPECT_EQ(SeriesTitle(feeder.model, 0), "frekvencia (NBE/NBK/NBT) – cím 1");
  EXPECT_EQ(SeriesTitle(feeder.model, 1), "Imotor – cím 1");
  EXPECT_EQ(SeriesTitle(feeder.model, 3), "frekvencia (NBE/NBK/NBT) – cím 3");
}

TEST(TrendModel, StateWordsAreStepsWithOneLevelPerText) {
  Feeder feeder;
  feeder.Feed({
      {0, 0x0000, 1, 1, "Áll"},
      {0, 0x0080, 1, 1, "Megy"},
      {0, 0x0100, 1, 1, "Áll"},  // another word, the same text: the same level
      {0, 0x0041, 1, 1, "Túláram V.fázis"},
      {1, 0x0083, 1, 1, "Előre RS485táv"},
      {200, 1234, 1, 1, "P200: 1234"},
  });
  const TrendModel& model = feeder.model;
  ASSERT_EQ(model.SeriesCount(), 3u);
  const TrendSeries& state = model.Series(0);
  EXPECT_TRUE(state.Info().steps);
  EXPECT_EQ(state.Info().name, "Státusz");
  EXPECT_EQ(state.LevelTexts(), (std::vector<std::string>{"Áll", "Megy", "Túláram V.fázis"}));
  EXPECT_EQ(state.Value(0x0000), 0.0);
  EXPECT_EQ(state.Value(0x0100), 0.0);
  EXPECT_EQ(state.Value(0x0041), 2.0);
  EXPECT_TRUE(model.Series(1).Info().steps);
  EXPECT_EQ(model.Series(1).Info().name, "Üzemmód");
  EXPECT_FALSE(model.Series(2).Info().steps);
  EXPECT_EQ(model.Series(2).Info().name, "P200");
  EXPECT_EQ(model.Series(2).Value(1234), 1234.0);
}

TEST(TrendModel, ScalesValuesAsTheLabelDoes) {
  const struct {
    int parameter;
    std::uint16_t raw;
    double value;
  } cases[] = {{2, 501, 50.1}, {6, 5001, 50.01}, {13, 1500, 1500.0}, {2, 65535, 6553.5}};
  for (const auto& c : cases) {
    const TrendSeries series(
        MakeSeriesInfo(DriveType::kNbe, static_cast<std::uint8_t>(c.parameter)));
    EXPECT_DOUBLE_EQ(series.Value(c.raw), c.value) << "parameter " << c.parameter;
  }
}

TEST(TrendModel, SilentTicksMoveTheClockButAddNothing) {
  Feeder feeder;
  feeder.Feed({{-1}, {-1}});
  EXPECT_TRUE(feeder.model.AnyTick());
  EXPECT_EQ(feeder.model.LastTickMs(), 200u);
  EXPECT_EQ(feeder.model.SeriesCount(), 0u);
  EXPECT_FALSE(feeder.model.LastReplyMs());
  feeder.Feed({{2, 1}, {-1}});
  EXPECT_EQ(feeder.model.LastReplyMs(), 300u);
  EXPECT_EQ(feeder.model.LastTickMs(), 400u);
}

TEST(TrendModel, PastTheLimitTheOldestBlocksGoFirst) {
  constexpr std::size_t kLimit = 4 * TrendSeries::kBlock;
  Feeder feeder(TrendOptions{.sampleLimit = kLimit});
  std::vector<Tick> ticks;
  // Two series taking turns by the block, then the second alone.
  for (std::size_t i = 0; i < 6 * TrendSeries::kBlock; ++i) {
    const bool second = (i / TrendSeries::kBlock) % 2 == 1 || i >= 4 * TrendSeries::kBlock;
    ticks.push_back({second ? 3 : 2, static_cast<std::uint16_t>(i)});
  }
  feeder.Feed(ticks);
  const TrendModel& model = feeder.model;
  EXPECT_LE(model.SampleCount(), kLimit);
  EXPECT_GT(model.SampleCount(), kLimit - TrendSeries::kBlock);
  EXPECT_EQ(model.SampleCount() + model.DroppedCount(), ticks.size());
  // The oldest blocks went, whichever series held them: ticks 1-64 of the first series,
  // then 65-128 of the second.
  ASSERT_EQ(model.SeriesCount(), 2u);
  EXPECT_EQ(model.Series(0)[0].tick, 2 * TrendSeries::kBlock + 1);
  EXPECT_EQ(model.Series(1)[0].tick, 3 * TrendSeries::kBlock + 1);
  EXPECT_EQ(model.Series(1).Back().tick, ticks.size());
  // The summaries still agree with the samples once blocks went.
  const TrendSeries& left = model.Series(1);
  const RawRange range = left.Range(3, left.Size() - 2);
  EXPECT_EQ(range.min, left[3].raw);
  EXPECT_EQ(range.max, left[left.Size() - 3].raw);
}

}  // namespace
}  // namespace vfd
