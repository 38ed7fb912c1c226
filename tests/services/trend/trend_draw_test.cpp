// What a drawing gets of a series: all samples while they are few, a bounded number of points
// per column that keeps the extremes when they are many, and a break wherever the line must
// not join.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "services/trend/trend_draw.h"
#include "services/trend/trend_model.h"

namespace vfd {
namespace {

// frekvencia (tenths of Hz), one sample every 10 ms from tick 0; a segment starts at each
// tick listed in breaks.
TrendSeries Series(std::vector<std::uint16_t> raws, std::vector<std::uint32_t> breaks = {},
                   std::uint8_t parameter = 2) {
  TrendSeries series(MakeSeriesInfo(DriveType::kNbe, parameter));
  for (std::uint32_t i = 0; i < raws.size(); ++i) {
    const bool starts = i == 0 || std::find(breaks.begin(), breaks.end(), i) != breaks.end();
    series.Append({i, i * 10, raws[i], starts});
  }
  return series;
}

std::vector<double> Values(const std::vector<DrawPoint>& points) {
  std::vector<double> values;
  for (const DrawPoint& p : points) values.push_back(p.value);
  return values;
}

std::size_t Breaks(const std::vector<DrawPoint>& points) {
  return static_cast<std::size_t>(std::count_if(
      points.begin(), points.end(), [](const DrawPoint& p) { return std::isnan(p.value); }));
}

TEST(TrendDraw, FewSamplesAreDrawnAllWithTheirNeighboursAndBreaks) {
  const TrendSeries series = Series({100, 110, 120, 130, 140, 150}, {3});
  // 15..35 ms holds ticks 2 and 3; ticks 1 and 4 come along so that the line reaches the edges.
  const auto points = DrawSeries(series, 15, 35, 100);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[0].seconds, 0.010);
  EXPECT_EQ(points[0].value, 11.0);
  EXPECT_EQ(points[1].value, 12.0);
  EXPECT_TRUE(std::isnan(points[2].value)) << "tick 3 starts a segment";
  EXPECT_EQ(points[2].seconds, 0.030);
  EXPECT_EQ(points[3].value, 13.0);
  EXPECT_EQ(points[4].value, 14.0);

  EXPECT_TRUE(DrawSeries(series, 1000, 2000, 100).size() <= 1u) << "only the last one, before";
  EXPECT_TRUE(DrawSeries(Series({}), 0, 100, 100).empty());
}

TEST(TrendDraw, ManySamplesGiveBoundedPointsThatKeepEveryExtreme) {
  // An hour at 1 ms would be 3.6 million; 200 000 samples over 100 columns make the point.
  std::vector<std::uint16_t> raws(200000);
  for (std::size_t i = 0; i < raws.size(); ++i)
    raws[i] = static_cast<std::uint16_t>(1000 + i % 500);
  raws[123457] = 9000;  // a spike one sample wide
  raws[77777] = 3;      // and a dip
  const TrendSeries series = Series(raws, {150000});
  constexpr int kColumns = 100;
  const auto points = DrawSeries(series, 0, series.Back().ms, kColumns);

  EXPECT_LE(points.size(), 4u * kColumns + 2u);
  const auto values = Values(points);
  EXPECT_NE(std::find(values.begin(), values.end(), 900.0), values.end()) << "spike lost";
  EXPECT_NE(std::find(values.begin(), values.end(), 0.3), values.end()) << "dip lost";
  EXPECT_EQ(values.front(), 100.0);
  EXPECT_EQ(values.back(), series.Value(raws.back()));
  EXPECT_EQ(Breaks(points), 1u) << "the segment that starts at tick 150000";
  EXPECT_TRUE(
      std::is_sorted(points.begin(), points.end(),
                     [](const DrawPoint& a, const DrawPoint& b) { return a.seconds < b.seconds; }));
}

TEST(TrendDraw, StepsDecimatedKeepOnlyTheirLevels) {
  TrendSeries state(MakeSeriesInfo(DriveType::kNbe, 0));
  state.NoteText(0x0000, "Áll");
  state.NoteText(0x0080, "Megy");
  for (std::uint32_t i = 0; i < 10000; ++i) {
    const std::uint16_t raw = (i / 1000) % 2 == 0 ? 0x0000 : 0x0080;
    state.Append({i, i, raw, i == 0});
  }
  const auto points = DrawSeries(state, 0, 9999, 20);
  EXPECT_LE(points.size(), 4u * 20 + 2u);
  for (const DrawPoint& p : points) EXPECT_TRUE(p.value == 0.0 || p.value == 1.0) << p.value;
  EXPECT_EQ(points.back().value, 1.0);
}

TEST(TrendDraw, SampleAtReadsTheValueThatHoldsAtATime) {
  // Ticks 0-2 joined, then a gap, then 5-6: ms 0, 10, 20, 30*, 40 with a break before 30.
  const TrendSeries series = Series({100, 110, 120, 130, 140}, {3});
  const struct {
    std::uint32_t ms;
    std::optional<std::size_t> sample;
  } cases[] = {
      {0, 0},              // on a sample
      {15, 1},             // between two joined samples: the one before
      {21, 2},             // just after the last of a segment, within the tolerance
      {25, std::nullopt},  // in the gap
      {41, 4},             // just after the very last
      {60, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SampleAt(series, c.ms, 2), c.sample) << c.ms << " ms";
  }
}

}  // namespace
}  // namespace vfd
