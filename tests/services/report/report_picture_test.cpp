/*
 * Checks SeriesByUnit, which groups a run's series by unit, and TrendPicture, which draws one plot
 * per group into a PNG. The expected picture size follows from the constants below: the width is
 * kPictureWidth, and the height is kPlotHeight per unit plus kAxisRoom once, both times kScale.
 * Colours are counted with a tolerance, because the edges of lines and dots are smoothed.
 */
#include "services/report/report_picture.h"

#include <gtest/gtest.h>

#include <QImage>

#include "sample_report.h"
#include "ui/trend/series_colours.h"

namespace vfd {
namespace {

using testing::SampleRun;
using testing::TestApplication;

// These must match the layout TrendPicture draws, or the size checks fail.
constexpr int kScale = 2;         // the picture's pixels per page pixel
constexpr int kPlotHeight = 260;  // of each unit's plot, in page pixels
// Added once to the height in page pixels, whatever the number of plots.
constexpr int kAxisRoom = 50;

ReportSeries Series(std::string name, std::string unit, std::vector<ReportSeries::Point> points) {
  return {std::move(name), std::move(unit), std::move(points)};
}

// Each group lists indices into the input series in their original order; an empty unit string is
// grouped like any other unit.
TEST(SeriesByUnit, GroupsByUnitInTheOrderUnitsFirstAppear) {
  const struct {
    const char* name;
    std::vector<std::string> units;
    std::vector<std::vector<std::size_t>> groups;
  } cases[] = {
      {"none", {}, {}},
      {"one", {"Hz"}, {{0}}},
      {"same unit shares", {"Hz", "Hz"}, {{0, 1}}},
      {"two units", {"Hz", "A"}, {{0}, {1}}},
      {"interleaved", {"A", "Hz", "A", "V", "Hz"}, {{0, 2}, {1, 4}, {3}}},
      {"no unit is a unit of its own", {"", "Hz", ""}, {{0, 2}, {1}}},
  };
  for (const auto& c : cases) {
    std::vector<ReportSeries> series;
    for (const std::string& unit : c.units) series.push_back(Series("x", unit, {}));
    EXPECT_EQ(SeriesByUnit(series), c.groups) << c.name;
  }
}

// Pixels near the colour: lines and dots are smoothed at their edges.
int PixelsOf(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
              std::abs(pixel.blue() - colour.blue()) <
          24) {
        ++count;
      }
    }
  }
  return count;
}

TEST(TrendPicture, OnePlotPerUnitEachSeriesInItsColour) {
  TestApplication();
  const struct {
    const char* name;
    std::vector<ReportSeries> series;
    int plots;
  } cases[] = {
      {"no series", {}, 1},
      {"one point", {Series("1: Frekvencia", "Hz", {{1.0, 25.0}})}, 1},
      {"a flat line", {Series("1: Frekvencia", "Hz", {{0, 5}, {1, 5}, {2, 5}})}, 1},
      {"two units",
       {Series("1: Frekvencia", "Hz", {{0, 0}, {1, 25}, {2, 50}}),
        Series("1: Áram", "A", {{0, 1}, {1, 3}, {2, 2}})},
       2},
      {"two series, one unit",
       {Series("1: Frekvencia", "Hz", {{0, 0}, {1, 25}}),
        Series("2: Frekvencia", "Hz", {{0, 50}, {1, 30}})},
       1},
  };
  for (const auto& c : cases) {
    RunReport report = SampleRun();
    report.series = c.series;
    const QByteArray png = TrendPicture(report);
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << c.name;
    const QImage image = QImage::fromData(png, "PNG");
    ASSERT_FALSE(image.isNull()) << c.name;
    EXPECT_EQ(image.width(), kPictureWidth * kScale) << c.name;
    // With two units, for example, the height is (260 × 2 + 50) × 2 = 1140 pixels.
    EXPECT_EQ(image.height(), (kPlotHeight * c.plots + kAxisRoom) * kScale) << c.name;
    for (std::size_t i = 0; i < c.series.size(); ++i) {
      // More than 20 pixels near series i's colour show that the series was drawn in it.
      EXPECT_GT(PixelsOf(image, SeriesColour(i)), 20) << c.name << ": series " << i;
    }
    if (c.series.empty()) {
      // With nothing drawn, no pixel may be near the first series colour, so the matches above
      // come from the series themselves.
      EXPECT_EQ(PixelsOf(image, SeriesColour(0)), 0) << c.name;
    }
  }
}

TEST(TrendPicture, NothingToDrawStillGivesAPicture) {
  TestApplication();
  // A report with every field left at its default.
  RunReport report;  // no steps, no series, no time
  const QImage image = QImage::fromData(TrendPicture(report), "PNG");
  EXPECT_FALSE(image.isNull());
}

TEST(TrendPicture, StepBoundariesAreMarked) {
  TestApplication();
  RunReport report = SampleRun();
  report.series.clear();
  // The same report drawn without steps gives the amount of grey that is there without any marks.
  const QImage unmarked = [&] {
    RunReport none = report;
    none.steps.clear();
    return QImage::fromData(TrendPicture(none), "PNG");
  }();
  const QImage marked = QImage::fromData(TrendPicture(report), "PNG");
  ASSERT_EQ(marked.size(), unmarked.size());
  // The marks' grey, drawn where the run had none.
  const QColor grey(0x90, 0x90, 0x90);
  // Comparing against the unmarked picture discounts any grey the rest of the picture already
  // holds.
  EXPECT_GT(PixelsOf(marked, grey), PixelsOf(unmarked, grey) + 100);
}

}  // namespace
}  // namespace vfd
