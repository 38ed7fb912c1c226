#pragma once
// What the program does instead of opening the window: --list-ports and --scan. Both print
// on standard output and need no display.

#include <string>

namespace vfd {

// Prints the machine's serial ports; exit code 0.
int ListPortsCommand();

// Opens the port as the panel does and prints the drives that answer on it: exit code 0
// when one did, 1 when none did or the port did not open (the cause on standard error).
int ScanCommand(const std::string& portName);
// The line --scan begins with: the port it scans, and the device it stands for.
std::string ScanHeading(const std::string& portName);

}  // namespace vfd
