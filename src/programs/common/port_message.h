#pragma once
// The serial link's open-failure message as an unattended program says it; the window's
// box with it is programs/panel/port_message_box.h.

#include "core/serial/ser_io.h"

namespace vfd {

// One line on standard error naming the device and the cause in words: all that an
// unattended program says.
void PrintPortMessage(const OpenFailure& failure);

}  // namespace vfd
