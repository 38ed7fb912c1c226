#include "app/program_options.h"

namespace vfd {

namespace {
bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}
}  // namespace

std::vector<std::string> WithOptionalValues(std::span<const std::string_view> arguments) {
  const std::string bare = "--" + std::string(kSimulateOption);
  std::vector<std::string> filled(arguments.begin(), arguments.end());
  for (std::string& argument : filled) {
    if (argument == "--") break;  // what follows is no option
    if (argument == bare) argument += "=" + std::string(kDefaultSimulatedType);
  }
  return filled;
}

Result<ProgramOptions> CheckOptions(const std::optional<std::string>& port,
                                    const std::optional<std::string>& simulate) {
  ProgramOptions options;
  if (port) {
    if (port->empty()) return Failure{"--port needs a device, for example --port /dev/ttyUSB0"};
    options.portName = *port;
  }
  if (simulate) {
    if (*simulate != "nbe" && *simulate != "rza") {
      return Failure{"--simulate takes nbe or rza, not '" + *simulate + "'"};
    }
    if (port) return Failure{"--simulate and --port exclude each other"};
    options.simulate = *simulate;
  }
  return options;
}

std::string NoDisplayReason(const char* platform, const char* display, const char* wayland) {
  const std::string_view chosen = Set(platform) ? platform : "";
  const bool x11 = Set(display);
  const bool way = Set(wayland);
  if (chosen.empty() && !x11 && !way) {
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (start it from a desktop "
           "session, or under xvfb-run)";
  }
  if (chosen.starts_with("xcb") && !x11)
    return "no display: the platform is xcb but DISPLAY is not set";
  if (chosen.starts_with("wayland") && !way) {
    return "no display: the platform is wayland but WAYLAND_DISPLAY is not set";
  }
  return {};
}

}  // namespace vfd
