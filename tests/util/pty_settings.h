#pragma once
// The character format and speed of the terminal behind a pty master.

#include "util/cable.h"

namespace vfd::testing {

// Termios requests on the master report the slave's settings.
LineSettings SettingsOf(int master);

}  // namespace vfd::testing
