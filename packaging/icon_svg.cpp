/*
 * Turns a raster image into SVG text with one height-1 rectangle per run of equal pixels in a row,
 * leaving fully transparent runs out. Rectangle formats a run's position, width, colour and any
 * partial opacity.
 */
#include "packaging/icon_svg.h"

#include <cstdio>

namespace vfd {

namespace {
std::string Rectangle(int x, int y, int width, QRgb colour) {
  char text[128];
  std::snprintf(text, sizeof text,
                "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"", x, y, width,
                colour & 0xFFFFFFu);
  std::string rectangle = text;
  // Opacity is written only for partly transparent pixels; e.g. alpha 128 gives
  // fill-opacity="0.502".
  if (qAlpha(colour) != 255) {
    std::snprintf(text, sizeof text, " fill-opacity=\"%.3f\"", qAlpha(colour) / 255.0);
    rectangle += text;
  }
  return rectangle + "/>\n";
}
}  // namespace

std::string IconSvg(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(argb.width()) + "\" height=\"" + std::to_string(argb.height()) +
                    "\" viewBox=\"0 0 " + std::to_string(argb.width()) + " " +
                    std::to_string(argb.height()) + "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width();) {
      const QRgb colour = argb.pixel(x, y);
      // A run grows while the next pixel equals the first exactly, alpha included; e.g. a row A A
      // B gives rectangles of width 2 and 1.
      int end = x + 1;
      while (end < argb.width() && argb.pixel(end, y) == colour) ++end;
      if (qAlpha(colour) != 0) svg += Rectangle(x, y, end - x, colour);
      x = end;
    }
  }
  return svg + "</svg>\n";
}

}  // namespace vfd
