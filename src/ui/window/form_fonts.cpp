/*
 * Builds the form and value fonts from a preferred family and a fallback, sized in pixels.
 */
#include "ui/window/form_fonts.h"

#include <QString>
#include <QStringList>

#include "services/core_loop/qt_text.h"

namespace vfd {

namespace {
QFont Font(std::string_view family, std::string_view standIn, int pixels) {
  QFont font;
  // Families are tried in order, so the fallback is used only when the first is missing; the style
  // hint guides matching when neither is found.
  font.setFamilies({QtText(family), QtText(standIn)});
  font.setPixelSize(pixels);
  return font;
}
}  // namespace

QFont FormFont() {
  QFont font = Font(kFormFontFamily, "DejaVu Sans Condensed", kFormFontPixels);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont ValueFont() {
  QFont font = Font(kValueFontFamily, "DejaVu Sans Mono", kValueFontPixels);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setBold(true);
  return font;
}

}  // namespace vfd
