#pragma once
// The serial link's open-failure message on the desktop.

#include "core/serial/ser_io.h"

namespace vfd {

// One line on standard error naming the device and the cause in words: all that an
// unattended program says.
void PrintPortMessage(const OpenFailure& failure);

// The same line; then a warning box
// with one OK button, owned by no window and modal to none: the main window takes input
// meanwhile, while the tick that opened the port waits here for OK (its timer events start
// no tick).
void ShowPortMessage(const OpenFailure& failure);

}  // namespace vfd
