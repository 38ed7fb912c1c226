#pragma once
// The serial link's open-failure message on the desktop.

#include "programs/common/port_message.h"

namespace vfd {

// The line of PrintPortMessage; then a warning box
// with one OK button, owned by no window and modal to none: the main window takes input
// meanwhile, while the tick that opened the port waits here for OK (its timer events start
// no tick).
void ShowPortMessage(const OpenFailure& failure);

}  // namespace vfd
