/*
 * Turns the command line's raw option strings into a checked ProgramOptions. WithOptionalValues
 * first fills in the values that a bare --simulate or --watch leaves out, so the toolkit's parser
 * can read them. CheckOptions then validates each value and refuses options that do not go
 * together, returning the first failure's text. NoDisplayReason separately decides, from the
 * platform and display settings, whether a window can be expected at all.
 */
#include "programs/common/program_options.h"

#include <charconv>
#include <limits>

#include "core/serial/net_address.h"
#include "engine/watch/watch_text.h"
#include "programs/common/program_texts.h"

namespace vfd {

namespace {

// True only for a non-null, non-empty C string, so an environment variable set to nothing counts
// as unset.
bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}

struct SizeSuffix {
  char letter;
  int shift;
};
// Each letter multiplies by 2 to its shift: k and K by 1024, M by 1048576, G by 1073741824.
constexpr SizeSuffix kSizeSuffixes[] = {{'k', 10}, {'K', 10}, {'M', 20}, {'G', 30}};

// "500k", "100M", "1G" or bare bytes; none for anything else or past 64 bits.
std::optional<std::uint64_t> ByteSize(std::string_view text) {
  // Only one trailing suffix is taken off, so "1kk" leaves "1k" and then fails on its letter.
  int shift = 0;
  for (const SizeSuffix& suffix : kSizeSuffixes) {
    if (!text.empty() && text.back() == suffix.letter) {
      shift = suffix.shift;
      text.remove_suffix(1);
      break;
    }
  }
  // At most 19 digits are read: the largest 19-digit number is below 2^64, so the accumulation
  // below cannot wrap, while 20 digits could.
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::uint64_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // The shift must not push bits out: max>>30 is 17179869183, so "17179869183G" passes and
  // "17179869184G" is refused.
  if (number > (std::numeric_limits<std::uint64_t>::max() >> shift)) return std::nullopt;
  return number << shift;
}

}  // namespace

std::vector<std::string> WithOptionalValues(std::span<const std::string_view> arguments) {
  const std::string bare = "--" + std::string(kSimulateOption);
  const std::string bareWatch = "--" + std::string(kWatchOption);
  // Works on a copy, so the caller's arguments stay as they were.
  std::vector<std::string> filled(arguments.begin(), arguments.end());
  for (std::size_t i = 0; i < filled.size(); ++i) {
    std::string& argument = filled[i];
    // Nothing after "--" is changed, so a file argument spelled like an option stays literal.
    if (argument == "--") break;  // what follows is no option
    // "--simulate" becomes "--simulate=nbe"; a form already carrying "=TYPE" differs from the bare
    // name and is left alone.
    if (argument == bare) argument += "=" + std::string(kDefaultSimulatedType);
    // "--watch FILE" takes the file; "--watch --trend" and a last "--watch" take nothing.
    const bool valueFollows = i + 1 < filled.size() && !filled[i + 1].starts_with('-');
    // Appending "=" gives the parser an empty value, as GivenOptions::watch records for a bare
    // --watch; a following "-" also counts as no value, since it starts with a dash.
    if (argument == bareWatch && !valueFollows) argument += "=";
  }
  return filled;
}

// The checks run in this order and the first failing one returns, so with several faults only the
// earliest is reported; later checks rely on fields set by earlier ones, such as the broker.
Result<ProgramOptions> CheckOptions(const GivenOptions& given) {
  ProgramOptions options;
  if (given.port) {
    if (given.port->empty()) {
      return Failure{ProgramTextUtf8("--port needs a device, for example --port /dev/ttyUSB0")};
    }
    // A name in network form is accepted only when it parses as an address; a plain device path is
    // taken unchecked here.
    if (IsNetworkName(*given.port) && !ParseNetAddress(*given.port)) {
      return Failure{ProgramTextWith(
          "--port takes a network port as tcp://HOST:PORT or rfc2217://HOST:PORT, not '%1'",
          *given.port)};
    }
    options.portName = *given.port;
    options.portGiven = true;
  }
  if (given.latency) {
    const std::string& text = *given.latency;
    unsigned milliseconds = 0;
    // from_chars into an unsigned accepts digits only, so a sign, leading spaces, trailing text as
    // in "50ms" or a value past the type's range all fail, as does anything above 2000.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        milliseconds > static_cast<unsigned>(kMostLatency.count())) {
      static_assert(kMostLatency == std::chrono::milliseconds(2000), "the message names it");
      return Failure{
          ProgramTextWith("--latency takes milliseconds from 0 to 2000, not '%1'", text)};
    }
    options.latency = std::chrono::milliseconds(milliseconds);
  }
  if (given.simulate) {
    if (*given.simulate != "nbe" && *given.simulate != "rza") {
      return Failure{ProgramTextWith("--simulate takes nbe or rza, not '%1'", *given.simulate)};
    }
    // Checked after the type, so a bad type together with --port reports the type first.
    if (given.port) return Failure{ProgramTextUtf8("--simulate and --port exclude each other")};
    options.simulate = *given.simulate;
  }
  if (given.log) {
    if (given.log->empty())
      return Failure{ProgramTextUtf8("--log needs a file, for example --log run.csv")};
    options.logPath = *given.log;
  }
  if (given.logMax) {
    const std::optional<std::uint64_t> size = ByteSize(*given.logMax);
    if (!size) {
      return Failure{ProgramTextWith("--log-max takes a size such as 500k, 100M or 1G, not '%1'",
                                     *given.logMax)};
    }
    // The least size is named in kilobytes by shifting it right by 10; size is checked before
    // --log's presence, so a too small --log-max without --log reports its size.
    if (*size < kLeastRecordFileBytes) {
      return Failure{ProgramTextWith("--log-max is at least %1",
                                     std::to_string(kLeastRecordFileBytes >> 10) + "k")};
    }
    if (!given.log) return Failure{ProgramTextUtf8("--log-max goes with --log")};
    options.logMaxBytes = *size;
  }
  // Listing and scanning run instead of the window, one at a time.
  if (given.listPorts && (given.scan || given.port || given.simulate || given.log)) {
    return Failure{ProgramTextUtf8("--list-ports goes alone")};
  }
  // --scan may still go with --port, which names the port to scan.
  if (given.scan && (given.simulate || given.log)) {
    return Failure{ProgramTextUtf8("--scan goes with --port only")};
  }
  if (given.watch) {
    if (given.listPorts || given.scan)
      return Failure{ProgramTextUtf8("--watch goes with the window only")};
    options.watch = true;
    // A value that looks like the short ADDRESS:PARAMETERS form is parsed now, so its errors stop
    // the program at start; anything else is kept as a file path.
    if (LooksLikeWatchText(*given.watch)) {
      const auto entries = ParseWatchText(*given.watch);
      if (!entries) return Failure{"--watch: " + entries.Reason()};
      options.watchEntries = *entries;
    } else {
      options.watchFile = *given.watch;
    }
  }
  if (given.run || given.sequence) {
    if (given.listPorts || given.scan) {
      return Failure{ProgramTextUtf8("--run and --sequence go without --list-ports and --scan")};
    }
    if (given.run && given.sequence) {
      return Failure{ProgramTextUtf8("--run and --sequence go one at a time")};
    }
    if (given.run && given.run->empty()) return Failure{ProgramTextUtf8("--run needs a file")};
    // value_or leaves the one not given empty, which ProgramOptions reads as none.
    options.runFile = given.run.value_or("");
    options.sequenceFile = given.sequence.value_or("");
  }
  if (given.report) {
    if (!given.run) return Failure{ProgramTextUtf8("--report goes with --run")};
    options.reportDir = *given.report;
  }
  // --operator and --serial only fill a report, so they are refused without --run or --sequence;
  // absent, they become empty strings.
  if ((given.operatorName || given.serial) && !given.run && !given.sequence) {
    return Failure{ProgramTextUtf8("--operator and --serial go with --run or --sequence")};
  }
  options.operatorName = given.operatorName.value_or("");
  options.driveSerial = given.serial.value_or("");
  if (given.mqtt) {
    if (given.listPorts || given.scan) {
      return Failure{ProgramTextUtf8("--mqtt goes with the window or --headless")};
    }
    auto url = ParseBrokerUrl(*given.mqtt);
    if (!url) return Failure{url.Reason()};
    options.broker = *url;
  }
  if (given.mqttCa) {
    if (!options.broker || !options.broker->tls) {
      return Failure{ProgramTextUtf8("--mqtt-ca goes with an mqtts:// address")};
    }
    options.brokerCa = *given.mqttCa;
  }
  if (given.mqttAuth) {
    if (!options.broker) return Failure{ProgramTextUtf8("--mqtt-auth goes with --mqtt")};
    options.brokerAuthFile = *given.mqttAuth;
  }
  if (given.headless) {
    if (given.run || given.sequence) {
      return Failure{ProgramTextUtf8("--headless goes without --run and --sequence")};
    }
    if (given.listPorts || given.scan)
      return Failure{ProgramTextUtf8("--headless does not go with --list-ports or --scan")};
    // Never the remembered port nor the first serial port, which may be the console.
    if (!given.port && !given.simulate) {
      return Failure{ProgramTextUtf8("--headless needs --port")};
    }
    // Nobody selects a drive there: only what is named is polled.
    if (!given.watch || given.watch->empty()) {
      return Failure{ProgramTextUtf8("--headless needs --watch: the values to poll")};
    }
  }
  // These switches are copied only after every check above has passed.
  options.headless = given.headless;
  options.listPorts = given.listPorts;
  options.scan = given.scan;
  return options;
}

// Returns the first reason found: none of the three set; a platform starting with xcb but no
// DISPLAY; a platform starting with wayland but no WAYLAND_DISPLAY. Any other platform, such as
// offscreen, gives an empty string even with no display, and an unset platform passes when either
// display is set.
std::string NoDisplayReason(const char* platform, const char* display, const char* wayland) {
  const std::string_view chosen = Set(platform) ? platform : "";
  const bool x11 = Set(display);
  const bool way = Set(wayland);
  if (chosen.empty() && !x11 && !way) {
    return ProgramTextUtf8(
        "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (start it from a desktop "
        "session, or under xvfb-run)");
  }
  if (chosen.starts_with("xcb") && !x11)
    return ProgramTextUtf8("no display: the platform is xcb but DISPLAY is not set");
  if (chosen.starts_with("wayland") && !way) {
    return ProgramTextUtf8("no display: the platform is wayland but WAYLAND_DISPLAY is not set");
  }
  return {};
}

}  // namespace vfd
