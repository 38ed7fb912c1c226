#pragma once
// The unattended poll of the watched values, as the gateway's service runs it: on a core
// event loop, with no window, no widget and no platform plugin. It commands no drive; a
// signal ends it after the exit's stop, whose outcome goes into the record and the journal.

#include <string>

#include "programs/common/command_line.h"

namespace vfd {

// Polls on `port` (a simulated drive's with --simulate) and returns the program's exit code:
// 1 when the record, the broker, the watch file or the simulated drive cannot be had, 2
// when the watch list names nothing.
int RunGateway(const CommandLine& command, const std::string& port, int& argc, char** argv);

}  // namespace vfd
