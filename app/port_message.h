#pragma once
// The serial link's open-failure message on the desktop.

#include <string_view>

namespace vfd {

// A warning box with one OK button, owned by no window and modal to none: the main window
// takes input meanwhile, while the tick that opened the port waits here for OK (its timer
// events start no tick).
void ShowPortMessage(std::string_view text, std::string_view caption);

}  // namespace vfd
