#pragma once
// The platform's part of program_output.h; callers use that one.

#include <string_view>

#include "services/record/record_notes.h"

namespace vfd {

// Writes what the stream takes without waiting; 0 when it took all, else the system's
// error number, EAGAIN when it would have had to wait for its reader.
int WriteStandardStream(StandardStream stream, std::string_view text);

}  // namespace vfd
