/*
 * Places a hidden label at the fixed strip geometry, and colours and labels it for each drive
 * glance. A silent drive always gets the silent colours; otherwise the colours follow the drive's
 * condition. ShowGlance hides the strip when there is no glance.
 */
#include "ui/window/state_strip.h"

#include <QLabel>
#include <string>

#include "engine/panel/form_description.h"
#include "engine/watch/watch_row_text.h"
#include "services/core_loop/qt_text.h"

namespace vfd {

namespace {

// Background and text, both set: the palette's own text colour may be light on a dark desktop.
struct StripColours {
  const char* background;
  const char* text;
};
constexpr StripColours kStands{"#455a64", "#ffffff"};
constexpr StripColours kRuns{"#2e7d32", "#ffffff"};
constexpr StripColours kFault{"#c62828", "#ffffff"};
constexpr StripColours kSilent{"#9e9e9e", "#000000"};

StripColours ColoursOf(const DriveGlance& glance) {
  // Silence is checked first, so a silent drive shows the silent colours whatever its last
  // condition.
  if (glance.silent) return kSilent;
  switch (glance.condition) {
    case DriveCondition::kRuns:
      return kRuns;
    case DriveCondition::kFault:
      return kFault;
    case DriveCondition::kStands:
      // kStands leaves the switch for the same return that ends the function.
      break;
  }
  return kStands;
}

}  // namespace

QLabel* PlaceStateStrip(QWidget* parent) {
  auto* strip = new QLabel(parent);
  strip->setObjectName("StateStrip");
  strip->setGeometry(kStateStrip.left, kStateStrip.top, kStateStrip.width, kStateStrip.height);
  strip->setAlignment(Qt::AlignCenter);
  strip->hide();
  return strip;
}

void ShowGlance(QLabel& strip, const std::optional<DriveGlance>& glance) {
  if (!glance) {
    strip.hide();
    return;
  }
  const StripColours colours = ColoursOf(*glance);
  std::string text = glance->text;
  // A silent drive keeps its last text, with kNotAnswering after a dash.
  if (glance->silent) text += " – " + std::string(kNotAnswering);
  const QString shown = QtText(text);
  // Colours and bold weight come from the style sheet, so the strip ignores the desktop palette.
  const QString style = QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold; }")
                            .arg(QLatin1String(colours.background), QLatin1String(colours.text));
  // Text and style are written only when they differ, so a repeated call with the same glance
  // leaves the label untouched.
  if (strip.text() != shown) strip.setText(shown);
  if (strip.styleSheet() != style) strip.setStyleSheet(style);
  strip.show();
}

}  // namespace vfd
