#pragma once
// The rule that keeps repeats out of the two frame logs.

#include <string>

#include "ui/widgets/controls.h"

namespace vfd {

// Appends line to memo unless it equals the memo's last line.
void AddLogLine(Lines& memo, const std::string& line);

}  // namespace vfd
