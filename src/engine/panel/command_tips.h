#pragma once
// The tool tip of a terminal command box: what the input does, and for a pulse command after
// how long the panel turns it off by itself at the interval in force.

#include <string>
#include <string_view>

#include "engine/panel/command_catalogue.h"

namespace vfd {

// "20 ütem, most 2,0 s": the pulse's length in ticks and in time at `intervalMs`.
std::string PulseLengthText(int ticks, int intervalMs, std::string_view separator);

// e.g. "Stop: leállítás. Impulzus: magától kikapcsol 20 ütem, most 2,0 s után."
std::string CommandToolTip(const CommandEntry& entry, int intervalMs, std::string_view separator);

}  // namespace vfd
