/*
 * Turns the drive-sim command line into SimOptions. Each argument is matched by name, and its
 * value is taken inline after '=' or from the next argument, checked against a range and stored
 * into the drive, server, pacing or fault fields. The first bad argument stops parsing and leaves
 * a one-line, translated reason, which ParseSimOptions hands back as a Failure. Checks that
 * involve two options, such as half-duplex needing a baud rate, run only after all arguments, so
 * the order of the options does not matter.
 */
#include "programs/sim/sim_options.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "programs/sim/sim_text.h"

namespace vfd::sim {
namespace {

// Accepts only text that from_chars consumes entirely and that lies in [low, high]: "16" passes
// for 1..16, while "16x", " 16", "+16" and "" fail. For a floating T the comparison is false for a
// NaN, so "nan" is refused too. For an unsigned T a leading minus does not parse.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, T low, T high) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !(value >= low && value <= high)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// The whole help is one literal given to SimText, so a catalogue translates it as one piece. The
// ranges it states repeat the bounds passed to number() in Parse.
std::string_view SimUsage() {
  return SimText(
      "Usage: drive-sim [options]\n"
      "Simulates a drive on a new pseudo-terminal (its path is printed on the first line)\n"
      "or on a given device, until interrupted.\n"
      "\n"
      "  --device PATH      serve on this device instead of a new pseudo-terminal\n"
      "  --address N        drive address, 1 to 16 (default 1)\n"
      "  --type TYPE        rza, or nbe/nbk/nbt (default nbe)\n"
      "  --also N:TYPE      another drive on the same line, at address N of TYPE (3:rza);\n"
      "                     may be given again\n"
      "  --ramp HZ_PER_S    output frequency ramp, 0.001 to 1000 (default 10)\n"
      "  --delay MS         wait this long before each reply, 0 to 10000 (default 0)\n"
      "the line's pace:\n"
      "  --baud BAUD        pace the line as at this speed, 10 bits a byte, for the request\n"
      "                     read and the reply written, 50 to 4000000 (default: unpaced)\n"
      "  --turnaround-us US from a request's last byte to its reply's first on a paced\n"
      "                     line, 0 to 1000000 (default 100)\n"
      "  --half-duplex      a paced two-wire line: a request that arrives while the drive\n"
      "                     answers is lost\n"
      "fault injection:\n"
      "  --drop PERCENT     leave this share of replies unsent, 0 to 100\n"
      "  --wrong-address    reply from the next address instead of the drive's own\n"
      "  --split-ms MS      send a reply in pieces this far apart, 1 to 10000\n"
      "  --split-pieces N   pieces of a split reply, 2 to 16 (default 2)\n"
      "  --noise N          write N garbage bytes before a reply, 1 to 1000\n"
      "  --trip-at HZ       trip with an overfrequency fault once the output reaches HZ,\n"
      "                     0.1 to 100\n"
      "  --share PERCENT    share of replies that --wrong-address, --split-ms and --noise\n"
      "                     each hit, 0 to 100 (default 100)\n"
      "  --silent-after N   answer only the first N requests, then fall silent\n"
      "  --silent-for M     with --silent-after: answer again after M unanswered requests\n"
      "  --seed N           seed of the fault draws (default 1)\n"
      "\n"
      "  -v, --verbose      one line per exchange on standard error\n"
      "  -h, --help         this text\n");
}

namespace {

// The options, or nothing with the one-line reason in `error`.
std::optional<SimOptions> Parse(std::span<const std::string_view> args, std::string& error) {
  SimOptions options;
  FaultInjection& faults = options.server.faults;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view name = args[i];
    std::optional<std::string_view> inlineValue;
    // Only a name starting with "--" is split, at its first '='. "--address=3" gives the name
    // "--address" and the value "3", while "-v=1" stays whole and is reported as an unknown
    // option.
    if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // A flag given an inline value, as in "--verbose=yes", is an error rather than being ignored.
    auto flag = [&] {
      if (!inlineValue) return true;
      error = SimFormat(SimText("%s takes no value"), std::string(name).c_str());
      return false;
    };
    auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      // Consumes the next argument whatever it looks like, so "--address --verbose" takes
      // "--verbose" as the address and fails on it as not a number.
      if (i + 1 < args.size()) return args[++i];
      error = SimFormat(SimText("%s needs a value"), std::string(name).c_str());
      return std::nullopt;
    };
    // Parses the option's value as a number in [low, high] and stores it through `store`.
    auto number = [&]<typename T>(T low, T high, const char* what, auto store) {
      const auto text = value();
      if (!text) return false;
      const auto parsed = ParseNumber<T>(*text, low, high);
      if (!parsed) {
        error = SimFormat(SimText("%s wants %s, not \"%s\""), std::string(name).c_str(), what,
                          std::string(*text).c_str());
        return false;
      }
      store(*parsed);
      return true;
    };

    bool ok = true;
    if (name == "-h" || name == "--help") {
      // help is set even when flag() fails, but that failure returns nothing anyway. A valid -h
      // does not end parsing, so a later bad argument still fails.
      ok = flag();
      options.help = true;
    } else if (name == "-v" || name == "--verbose") {
      ok = flag();
      options.verbose = true;
    } else if (name == "--wrong-address") {
      ok = flag();
      faults.wrongAddress = true;
    } else if (name == "--half-duplex") {
      ok = flag();
      options.server.pacing.halfDuplex = true;
    } else if (name == "--device") {
      const auto text = value();
      ok = text.has_value();
      // An empty value, as from "--device=", is refused here, because an empty device means a new
      // pseudo-terminal.
      if (ok && text->empty()) {
        error = SimText("--device wants a path");
        ok = false;
      }
      if (ok) options.device = *text;
    } else if (name == "--type") {
      const auto text = value();
      ok = text.has_value();
      if (ok) {
        const auto type = DriveTypeFromName(*text);
        if (type) {
          options.drive.type = *type;
        } else {
          error = SimFormat(SimText("--type wants rza, nbe, nbk or nbt, not \"%s\""),
                            std::string(*text).c_str());
          ok = false;
        }
      }
    } else if (name == "--also") {
      const auto text = value();
      ok = text.has_value();
      if (ok) {
        // Without a colon the whole text is read as the address and the type is nothing, so "3"
        // fails. "3:rza" gives address 3 and the type parsed from "rza". Each --also appends, so
        // repeating it adds drives in order.
        const auto colon = text->find(':');
        const auto address = ParseNumber<int>(text->substr(0, colon), 1, 16);
        const auto type = colon == std::string_view::npos
                              ? std::nullopt
                              : DriveTypeFromName(text->substr(colon + 1));
        if (address && type) {
          options.others.push_back({.address = static_cast<std::uint8_t>(*address), .type = *type});
        } else {
          error = SimFormat(SimText("--also wants ADDRESS:TYPE such as 3:rza, not \"%s\""),
                            std::string(*text).c_str());
          ok = false;
        }
      }
    } else if (name == "--address") {
      ok = number(1, 16, SimText("a number from 1 to 16"),
                  [&](int v) { options.drive.address = static_cast<std::uint8_t>(v); });
    } else if (name == "--ramp") {
      ok = number(1e-3, 1000.0, SimText("Hz per second from 0.001 to 1000"),
                  [&](double v) { options.drive.rampHzPerSecond = v; });
    } else if (name == "--trip-at") {
      ok = number(0.1, kMaxFrequencyHz, SimText("Hz from 0.1 to 100"),
                  [&](double v) { options.drive.tripAtHz = v; });
    } else if (name == "--delay") {
      ok = number(0, 10000, SimText("milliseconds from 0 to 10000"),
                  [&](int v) { options.server.replyDelay = std::chrono::milliseconds(v); });
    } else if (name == "--baud") {
      ok = number(50, 4'000'000, SimText("bits per second from 50 to 4000000"),
                  [&](int v) { options.server.pacing.baud = v; });
    } else if (name == "--turnaround-us") {
      ok = number(0, 1'000'000, SimText("microseconds from 0 to 1000000"),
                  [&](int v) { options.server.pacing.turnaround = std::chrono::microseconds(v); });
    } else if (name == "--drop") {
      ok = number(0, 100, SimText("a percentage from 0 to 100"),
                  [&](int v) { faults.dropPercent = v; });
    } else if (name == "--split-ms") {
      ok = number(1, 10000, SimText("milliseconds from 1 to 10000"),
                  [&](int v) { faults.splitPause = std::chrono::milliseconds(v); });
    } else if (name == "--split-pieces") {
      ok = number(2, 16, SimText("a count from 2 to 16"), [&](int v) { faults.splitPieces = v; });
    } else if (name == "--noise") {
      ok = number(1, 1000, SimText("a byte count from 1 to 1000"),
                  [&](int v) { faults.noiseBytes = v; });
    } else if (name == "--share") {
      ok = number(0, 100, SimText("a percentage from 0 to 100"),
                  [&](int v) { faults.sharePercent = v; });
    } else if (name == "--silent-after") {
      // 0 is accepted here, meaning that no request is answered, while --silent-for starts at 1.
      ok = number(0L, std::numeric_limits<long>::max(), SimText("a request count of 0 or more"),
                  [&](long v) { faults.silentAfter = v; });
    } else if (name == "--silent-for") {
      ok = number(1L, std::numeric_limits<long>::max(), SimText("a request count of 1 or more"),
                  [&](long v) { faults.silentFor = v; });
    } else if (name == "--seed") {
      // The full uint32_t range is accepted; from_chars reports a value past 4294967295 as out of
      // range, which fails.
      ok = number(std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max(),
                  SimText("a number from 0 to 4294967295"),
                  [&](std::uint32_t v) { faults.seed = v; });
    } else {
      // Reports the argument as given, with any "=value" still attached.
      error = SimFormat(SimText("unknown option \"%s\""), std::string(args[i]).c_str());
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  // Checked after the loop, so "--half-duplex --baud 9600" and the reverse order both pass.
  if (options.server.pacing.baud == 0 && options.server.pacing.halfDuplex) {
    error = SimText("--half-duplex needs --baud");
    return std::nullopt;
  }
  return options;
}

}  // namespace

Result<SimOptions> ParseSimOptions(std::span<const std::string_view> args) {
  std::string error;
  std::optional<SimOptions> options = Parse(args, error);
  // The reason set by Parse becomes the Failure's text; on success the options are returned by
  // value.
  if (!options) return Failure{error};
  return *options;
}

}  // namespace vfd::sim
