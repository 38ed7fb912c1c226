#pragma once
// The panel's modes with a drive to poll, each run to its end with the program's exit code:
// the window, --headless and --run. --list-ports and --scan are port_finding.h's.

#include <string>

#include "programs/common/command_line.h"

namespace vfd {

// --port wins; without it, the port last chosen in the window, else COM1.
std::string PortOf(const ProgramOptions& options);

// The window, with the trend, the watch table and the test window as the options ask.
int WindowMode(const CommandLine& command, int& argc, char** argv);
// Polls the watched values as the gateway does: no window, no widget, no platform plugin;
// commands nothing.
int HeadlessMode(const CommandLine& command, int& argc, char** argv);
// Runs a test sequence without a window and exits with its verdict.
int SequenceMode(const CommandLine& command, int& argc, char** argv);

}  // namespace vfd
