#pragma once
// While the drive is silent the reply label is grey; its tool tip then says since when.

#include <QLabel>

#include "ui/form/main_form.h"

namespace vfd {

// Follows the ticks of `logic`: the label's tool tip names the time of the last accepted
// reply while the link is silent, and is cleared when the drive answers again.
void ExplainSilence(QLabel& label, MainForm& logic);

}  // namespace vfd
