#pragma once
// The typed setpoint: an input over the setpoint label. What it takes moves the slider, which
// the poll cycle then sends as any other move of it.

#include <QLabel>
#include <QSlider>
#include <QWidget>
#include <string>

#include "ui/widgets/controls.h"

namespace vfd {

// A double click on `label`, or its key anywhere in `window`, opens the input with the
// value in the unit of the kind `kinds` selects. Enter takes a valid value; a refused one
// stays in the input with the reason in its tool tip. Escape or leaving it closes it.
void AddSetpointInput(QWidget& window, QLabel& label, QSlider& slider, const ComboBox& kinds,
                      std::string separator);

}  // namespace vfd
