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

ParsedArguments CheckOptions(const std::optional<std::string>& port,
                             const std::optional<std::string>& simulate) {
  ParsedArguments parsed;
  if (port) {
    if (port->empty()) {
      parsed.error = "--port needs a device, for example --port /dev/ttyUSB0";
      return parsed;
    }
    parsed.options.portName = *port;
  }
  if (simulate) {
    if (*simulate != "nbe" && *simulate != "rza") {
      parsed.error = "--simulate takes nbe or rza, not '" + *simulate + "'";
      return parsed;
    }
    if (port) {
      parsed.error = "--simulate and --port exclude each other";
      return parsed;
    }
    parsed.options.simulate = *simulate;
  }
  return parsed;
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
