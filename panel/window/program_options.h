#pragma once
// The program's command line and the check that a window can be opened at all.

#include <span>
#include <string>
#include <string_view>

namespace vfd {

struct ProgramOptions {
  std::string portName = "COM1";
  bool help = false;
  // Demo mode: a simulated drive of this type ("nbe" or "rza") on a new pseudo-terminal
  // stands at the other end of the line; empty for a real port.
  std::string simulate;
};

struct ParsedArguments {
  ProgramOptions options;
  std::string error;  // empty when the arguments were understood
};

// The arguments after the program name: --port DEVICE (or --port=DEVICE),
// --simulate[=nbe|rza], --help (-h).
ParsedArguments ParseArguments(std::span<const std::string_view> arguments);

std::string Usage(std::string_view program);

// Why no window can be shown with this environment (QT_QPA_PLATFORM, DISPLAY and
// WAYLAND_DISPLAY, each null when unset), or empty when it may well be.
std::string NoDisplayReason(const char* platform, const char* display, const char* wayland);

}  // namespace vfd
