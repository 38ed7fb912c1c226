/*
 * Turns the raw option values into checked program options, and judges from the environment
 * whether a display can be reached before any window is tried.
 */
#include "app/program_options.h"

namespace vfd {

namespace {
// A variable counts as set only when it exists and is not empty.
bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}
}  // namespace

// Fills in the optional value of the simulate option. A bare --simulate becomes
// --simulate=<default type>, so the parser gets the value it needs; a given value such as
// --simulate=rza is left as it is, and nothing after a lone -- is touched.
std::vector<std::string> WithOptionalValues(std::span<const std::string_view> arguments) {
  const std::string bare = "--" + std::string(kSimulateOption);
  std::vector<std::string> filled(arguments.begin(), arguments.end());
  for (std::string& argument : filled) {
    if (argument == "--") break;  // what follows is no option
    if (argument == bare) argument += "=" + std::string(kDefaultSimulatedType);
  }
  return filled;
}

// The order of the checks decides which message is given when several apply: port, then the
// simulate type before its clash with --port, then the log, then the mode combinations. An empty
// port or log is refused, and an empty simulate value fails as an unknown type.
Result<ProgramOptions> CheckOptions(const GivenOptions& given) {
  ProgramOptions options;
  if (given.port) {
    if (given.port->empty()) {
      return Failure{"--port needs a device, for example --port /dev/ttyUSB0"};
    }
    options.portName = *given.port;
  }
  if (given.simulate) {
    if (*given.simulate != "nbe" && *given.simulate != "rza") {
      return Failure{"--simulate takes nbe or rza, not '" + *given.simulate + "'"};
    }
    if (given.port) return Failure{"--simulate and --port exclude each other"};
    options.simulate = *given.simulate;
  }
  if (given.log) {
    if (given.log->empty()) return Failure{"--log needs a file, for example --log run.csv"};
    options.logPath = *given.log;
  }
  // Listing and scanning run instead of the window, one at a time.
  if (given.listPorts && (given.scan || given.port || given.simulate || given.log)) {
    return Failure{"--list-ports goes alone"};
  }
  // --scan may take --port, which names the port to scan.
  if (given.scan && (given.simulate || given.log)) {
    return Failure{"--scan goes with --port only"};
  }
  options.listPorts = given.listPorts;
  options.scan = given.scan;
  return options;
}

std::string NoDisplayReason(const char* platform, const char* display, const char* wayland) {
  const std::string_view chosen = Set(platform) ? platform : "";
  const bool x11 = Set(display);
  const bool way = Set(wayland);
  // A chosen platform alone is enough: QT_QPA_PLATFORM=offscreen with no display variables gives
  // no reason.
  if (chosen.empty() && !x11 && !way) {
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (start it from a desktop "
           "session, or under xvfb-run)";
  }
  if (chosen.starts_with("xcb") && !x11)
    return "no display: the platform is xcb but DISPLAY is not set";
  if (chosen.starts_with("wayland") && !way) {
    return "no display: the platform is wayland but WAYLAND_DISPLAY is not set";
  }
  // An empty string means no reason was found; any other platform name passes whatever the display
  // variables hold.
  return {};
}

}  // namespace vfd
