/*
 * Turns the command line into options or an error text, builds the usage text, and judges from
 * three environment values whether a window can be shown. ParseArguments stops at the first
 * argument it cannot take, so the error names that one. Once all are read, it checks the simulate
 * and port choices against each other.
 */
#include "panel/window/program_options.h"

namespace vfd {

namespace {
constexpr std::string_view kPortOption = "--port";

// Null and empty both count as unset.
bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}
}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments) {
  ParsedArguments parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      parsed.options.help = true;
    } else if (argument == kPortOption) {
      // An empty next argument is refused just like a missing one.
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        parsed.error = "--port needs a device, for example --port /dev/ttyUSB0";
        return parsed;
      }
      // The device is consumed here so the loop does not read it as an argument of its own.
      parsed.options.portName = arguments[++i];
    } else if (argument.starts_with("--port=")) {
      // Skips "--port" and the equals sign: "--port=/dev/ttyUSB0" gives "/dev/ttyUSB0".
      const std::string_view device = argument.substr(kPortOption.size() + 1);
      if (device.empty()) {
        parsed.error = "--port needs a device, for example --port /dev/ttyUSB0";
        return parsed;
      }
      parsed.options.portName = device;
    } else if (argument == "--simulate" || argument.starts_with("--simulate=")) {
      // Eleven is the length of "--simulate="; the bare flag means nbe.
      const std::string_view type =
          argument == "--simulate" ? std::string_view("nbe") : argument.substr(11);
      if (type != "nbe" && type != "rza") {
        parsed.error = "--simulate takes nbe or rza, not '" + std::string(type) + "'";
        return parsed;
      }
      parsed.options.simulate = type;
    } else {
      parsed.error = "unknown argument '" + std::string(argument) + "'";
      return parsed;
    }
  }
  // A port counts as given only when it differs from the default, so "--port COM1 --simulate"
  // passes.
  if (!parsed.options.simulate.empty() && parsed.options.portName != ProgramOptions{}.portName) {
    parsed.error = "--simulate and --port exclude each other";
  }
  return parsed;
}

std::string Usage(std::string_view program) {
  const std::string name(program);
  return "Usage: " + name +
         " [--port DEVICE | --simulate[=nbe|rza]]\n"
         "Opens the drive commissioning panel.\n"
         "\n"
         "  --port DEVICE  talk to the drive through DEVICE (for example /dev/ttyUSB0)\n"
         "                 instead of COM1 (/dev/ttyS0)\n"
         "  --simulate[=nbe|rza]\n"
         "                 demo: talk to a simulated drive of that type (NBE/NBK/NBT\n"
         "                 unless rza is given) on a new pseudo-terminal\n"
         "  -h, --help     show this text and exit\n";
}

// With no platform chosen, either display being set is enough; a platform naming neither xcb nor
// wayland gets no check.
std::string NoDisplayReason(const char* platform, const char* display, const char* wayland) {
  const std::string_view chosen = Set(platform) ? platform : "";
  const bool x11 = Set(display);
  const bool way = Set(wayland);
  if (chosen.empty() && !x11 && !way) {
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (start it from a desktop "
           "session, or under xvfb-run)";
  }
  if (chosen.starts_with("xcb") && !x11)
    return "no display: QT_QPA_PLATFORM is xcb but DISPLAY is not set";
  if (chosen.starts_with("wayland") && !way) {
    return "no display: QT_QPA_PLATFORM is wayland but WAYLAND_DISPLAY is not set";
  }
  return {};
}

}  // namespace vfd
