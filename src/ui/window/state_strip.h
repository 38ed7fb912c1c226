#pragma once
// The selected drive's state at a glance, in a strip of the main window that covers no
// control: stands, runs or in fault, in colours of its own that read alike in a light and in a
// dark palette.

#include <optional>

#include "engine/watch/drive_glance.h"

class QLabel;
class QWidget;

namespace vfd {

// The strip, hidden until there is a state to show.
QLabel* PlaceStateStrip(QWidget* parent);
// Hidden for nothing.
void ShowGlance(QLabel& strip, const std::optional<DriveGlance>& glance);

}  // namespace vfd
