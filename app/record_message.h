#pragma once
// The run record's failure to write (a full disk), told once: a line on standard error and a
// warning that waits for nobody, while the panel goes on polling.

#include <string_view>

namespace vfd {

void ShowRecordFailure(std::string_view message);

}  // namespace vfd
