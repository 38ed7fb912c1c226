// The trend fed by the panel logic over a pseudo-terminal: what the drive answers tick by tick
// (or leaves unanswered, or answers from another address) becomes its points, gaps, series and
// marks, as the window draws them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/protocol/display_tables.h"
#include "engine/panel/panel_fixture.h"
#include "services/trend/trend_draw.h"
#include "services/trend/trend_model.h"

namespace vfd::testing {
namespace {

class TrendOverPanel : public PanelTest {
 protected:
  TrendOverPanel() {
    main.AddTickObserver([this](const TickReport& r) { trend.Add(r, r.tick * 100); });
    FirstTick();
  }

  // One tick that reads the reply given (or none) and sends its request.
  void TickWith(int address, int parameter, int value) {
    Reply(address, parameter, value);
    TickFrame();
  }
  void SilentTick() { TickFrame(); }
  // The value the next tick's request asks for; the drive's answer to it carries the same.
  void Ask(int parameter) { form.ComboBox1.SetItemIndex(parameter); }

  std::vector<std::uint32_t> Ticks(std::size_t series) const {
    std::vector<std::uint32_t> ticks;
    for (std::size_t i = 0; i < trend.Series(series).Size(); ++i) {
      ticks.push_back(trend.Series(series)[i].tick);
    }
    return ticks;
  }
  std::vector<std::uint32_t> Starts(std::size_t series) const {
    std::vector<std::uint32_t> starts;
    for (std::size_t i = 0; i < trend.Series(series).Size(); ++i) {
      if (trend.Series(series)[i].startsSegment) starts.push_back(trend.Series(series)[i].tick);
    }
    return starts;
  }

  TrendModel trend;
};

TEST_F(TrendOverPanel, RepliesBecomePointsSilenceAGapAnotherParameterANewSeries) {
  TickWith(1, 2, 100);  // tick 1
  TickWith(1, 2, 150);  // 2
  TickWith(1, 2, 200);  // 3
  SilentTick();         // 4: nothing came
  TickWith(2, 2, 999);  // 5: another drive's reply, refused
  Ask(3);
  TickWith(1, 2, 250);  // 6, asking for Imotor
  TickWith(1, 3, 12);   // 7: Imotor
  Ask(2);
  TickWith(1, 3, 14);   // 8
  TickWith(1, 2, 300);  // 9: frekvencia again

  ASSERT_EQ(trend.SeriesCount(), 2u);
  EXPECT_EQ(trend.Series(0).Info().name, "frekvencia");
  EXPECT_EQ(trend.Series(1).Info().name, "Imotor");
  EXPECT_EQ(trend.Series(1).Info().unit, "A");
  EXPECT_EQ(Ticks(0), (std::vector<std::uint32_t>{1, 2, 3, 6, 9}));
  EXPECT_EQ(Starts(0), (std::vector<std::uint32_t>{1, 6, 9}));
  EXPECT_EQ(Ticks(1), (std::vector<std::uint32_t>{7, 8}));
  EXPECT_EQ(Starts(1), (std::vector<std::uint32_t>{7}));
  EXPECT_EQ(trend.LastTickMs(), 900u);
  EXPECT_EQ(trend.Series(0).Value(trend.Series(0).Back().raw), 30.0);

  // Drawn: the line stops at tick 3 and takes up again at 6 and at 9.
  const auto points = DrawSeries(trend.Series(0), 0, trend.LastTickMs(), 600);
  std::vector<double> values;
  for (const DrawPoint& p : points) values.push_back(p.value);
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(values[0], 10.0);
  EXPECT_EQ(values[2], 20.0);
  EXPECT_TRUE(std::isnan(values[3]));
  EXPECT_EQ(points[3].seconds, 0.6);
  EXPECT_EQ(values[4], 25.0);
  EXPECT_TRUE(std::isnan(values[5]));
  EXPECT_EQ(values[6], 30.0);
  EXPECT_EQ(form.Label2.Caption(), "30,0Hz");
}

TEST_F(TrendOverPanel, AnotherAddressOrDriveTypeMarksTheTimeAxis) {
  TickWith(1, 2, 100);  // tick 1
  form.ComboBox3.SetItemIndex(1);
  TickWith(1, 2, 110);  // 2: still checked against address 1; the request goes to 2
  TickWith(2, 2, 120);  // 3: drive 2 answers
  form.ComboBox4.UserSelect(0);
  TickWith(2, 2, 130);  // 4: read under RZA

  ASSERT_EQ(trend.Marks().size(), 2u);
  EXPECT_EQ(trend.Marks()[0].tick, 3u);
  EXPECT_EQ(trend.Marks()[0].address, 2);
  EXPECT_EQ(trend.Marks()[1].tick, 4u);
  EXPECT_EQ(trend.Marks()[1].driveType, DriveType::kRza);
  // A series per drive: address 1's, address 2's, and address 2's read under RZA.
  ASSERT_EQ(trend.SeriesCount(), 3u);
  EXPECT_EQ(Starts(0), (std::vector<std::uint32_t>{1}));
  EXPECT_EQ(trend.Series(1).Info().address, 2);
  EXPECT_EQ(trend.Series(2).Info().driveType, DriveType::kRza);
}

TEST_F(TrendOverPanel, WatchedValueHasASeriesOfItsOwnAndTheSelectedLineRunsOnBetween) {
  main.Watched().Add({3, DriveType::kNbe, kStateWordParameter});
  SilentTick();          // tick 1 asks the selected drive
  TickWith(1, 2, 100);   // 2: its answer; asks drive 3
  TickWith(3, 0, 0x80);  // 3: drive 3's state word
  TickWith(1, 2, 110);   // 4
  SilentTick();          // 5: drive 3 does not answer
  TickWith(1, 2, 120);   // 6
  TickWith(3, 0, 0x80);  // 7

  ASSERT_EQ(trend.SeriesCount(), 2u);
  EXPECT_EQ(Ticks(0), (std::vector<std::uint32_t>{2, 4, 6}));
  EXPECT_EQ(Starts(0), (std::vector<std::uint32_t>{2})) << "the watch's slots are no gap";
  EXPECT_EQ(trend.Series(1).Info().address, 3);
  EXPECT_EQ(Starts(1), (std::vector<std::uint32_t>{3, 7})) << "its missing answer is a gap";
  EXPECT_TRUE(trend.Marks().empty()) << "only the selected value's drive marks the axis";
  EXPECT_EQ(trend.CurrentSeries(), 0u);
}

}  // namespace
}  // namespace vfd::testing
