// The icon theme's scalable icon holds the window icon's pixels, no more and no fewer.

#include "packaging/icon_svg.h"

#include <gtest/gtest.h>

#include <QColor>
#include <regex>
#include <string>

#include "panel/window/window_icon.h"

namespace vfd {
namespace {

// Paints the rectangles of the SVG text into a transparent image of its size.
QImage Painted(const std::string& svg) {
  std::smatch size;
  EXPECT_TRUE(std::regex_search(svg, size, std::regex(R"re(viewBox="0 0 (\d+) (\d+)")re")));
  QImage image(std::stoi(size[1]), std::stoi(size[2]), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const std::regex rect(
      R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="1" fill="#([0-9a-f]{6})"(?: fill-opacity="([0-9.]+)")?/>)re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    const int x = std::stoi(m[1]);
    const int y = std::stoi(m[2]);
    const QRgb rgb = static_cast<QRgb>(std::stoul(m[4], nullptr, 16));
    const int alpha = m[5].matched ? static_cast<int>(std::stod(m[5]) * 255.0 + 0.5) : 255;
    for (int i = 0; i < std::stoi(m[3]); ++i) {
      EXPECT_EQ(qAlpha(image.pixel(x + i, y)), 0) << "pixel painted twice: " << x + i << "," << y;
      image.setPixel(x + i, y, qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha));
    }
  }
  return image;
}

TEST(IconSvg, HoldsThePixelsOfTheImage) {
  QImage small(3, 2, QImage::Format_ARGB32);
  small.fill(Qt::transparent);
  small.setPixel(0, 0, qRgba(255, 0, 0, 255));
  small.setPixel(1, 0, qRgba(255, 0, 0, 255));
  small.setPixel(2, 0, qRgba(0, 0, 128, 255));
  small.setPixel(2, 1, qRgba(0, 255, 0, 128));
  for (const QImage& image : {small, WindowIconImage()}) {
    const std::string svg = IconSvg(image);
    EXPECT_EQ(Painted(svg), image.convertToFormat(QImage::Format_ARGB32)) << svg;
  }
}

TEST(IconSvg, RunsOfOneColourAreOneRectangle) {
  QImage row(32, 1, QImage::Format_ARGB32);
  row.fill(QColor(0, 128, 0));
  const std::string svg = IconSvg(row);
  EXPECT_NE(svg.find(R"(<rect x="0" y="0" width="32" height="1" fill="#008000"/>)"),
            std::string::npos)
      << svg;
}

}  // namespace
}  // namespace vfd
