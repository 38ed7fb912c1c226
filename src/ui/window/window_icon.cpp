/*
 * Builds the 32 x 32 program icon from a table of text rows, one character per pixel, each
 * character looked up in a small colour palette. WindowIconImage walks every row and column and
 * writes the looked-up ARGB colour into a fresh image, and WindowIcon wraps that image in a
 * pixmap-backed QIcon. Each row of kPixels is read by an unchecked index up to kIconSize, so every
 * row must hold at least that many characters.
 */
#include "ui/window/window_icon.h"

#include <array>
#include <string_view>

namespace vfd {

namespace {

struct PaletteEntry {
  char key;
  QRgb colour;
};

// A subset of the 16 standard colours; '.' is transparent.
constexpr std::array<PaletteEntry, 10> kPalette{{
    {'k', 0xFF000000},
    {'g', 0xFF808080},
    {'l', 0xFFC0C0C0},
    {'w', 0xFFFFFFFF},
    {'G', 0xFF00FF00},
    {'d', 0xFF008000},
    {'r', 0xFFFF0000},
    {'y', 0xFFFFFF00},
    {'n', 0xFF000080},
    {'.', 0x00000000},
}};

// clang-format off
constexpr std::array<std::string_view, kIconSize> kPixels{
    "................................",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kwllllllllllllllllllllgk....",
    "....kwlkkkkkkkkkkkkkkkkkklgk....",
    "....kwlkddddddddddddddddklgk....",
    "....kwlkddGGGGGdddddddddklgk....",
    "....kwlkdGGdddGGddddddddklgk....",
    "....kwlkGGdddddGGdddddddklgk....",
    "....kwlkddddddddGGdddddGklgk....",
    "....kwlkdddddddddGGdddGGklgk....",
    "....kwlkddddddddddGGGGGdklgk....",
    "....kwlkddddddddddddddddklgk....",
    "....kwlkkkkkkkkkkkkkkkkkklgk....",
    "....kwllllllllllllllllllllgk....",
    "....kwllllllllllllllkllkllgk....",
    "....kwllGGllyyllrrllkggkllgk....",
    "....kwllGGllyyllrrllkggkllgk....",
    "....kwllllllllllllllkkkkllgk....",
    "....kwllllllllllllllllllllgk....",
    "....kwllwwwlwwwlwwwlwwwlllgk....",
    "....kwllggglggglggglggglllgk....",
    "....kwllllllllllllllllllllgk....",
    "....kwllllllllllllllllllllgk....",
    "....kwlnnnnnnnnnnnnnnnnnnlgk....",
    "....kwlnynynynynynynynynnlgk....",
    "....kwlnknknknknknknknknnlgk....",
    "....kwlnnnnnnnnnnnnnnnnnnlgk....",
    "....kwllllllllllllllllllllgk....",
    "....kwgggggggggggggggggggggk....",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "................................",
};
// clang-format on

QRgb Colour(char key) {
  // A linear search over the ten entries where the first matching key wins. Keys are
  // case-sensitive, so 'g' gives grey and 'G' gives green.
  for (const PaletteEntry& entry : kPalette) {
    if (entry.key == key) return entry.colour;
  }
  // A key that is not in the palette gives 0, the same fully transparent value that '.' maps to.
  return 0;
}

}  // namespace

QImage WindowIconImage() {
  // ARGB32 keeps the alpha byte, so '.' pixels stay transparent. The new image's contents start
  // undefined, but the loops below set every pixel.
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
  for (int y = 0; y < kIconSize; ++y) {
    // kPixels has exactly kIconSize rows, so y always indexes inside the array.
    const std::string_view row = kPixels[static_cast<std::size_t>(y)];
    for (int x = 0; x < kIconSize; ++x)
      image.setPixel(x, y, Colour(row[static_cast<std::size_t>(x)]));
  }
  return image;
}

QIcon WindowIcon() {
  // The image is built afresh on each call and nothing is cached.
  return QIcon(QPixmap::fromImage(WindowIconImage()));
}

}  // namespace vfd
