// What the command line means and the display check of the program entry, without Qt.

#include "app/program_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vfd {
namespace {

// Each case gives --port and --simulate as absent (nullopt) or present, with the port name and
// simulated drive CheckOptions should settle on. A missing port falls back to COM1. A simulation
// key must be a known lower-case one, so "NBE" and "abb" are refused. An empty string for either
// option is refused, and so is giving both a port and a simulation.
TEST(ProgramOptions, CheckedValues) {
  struct Case {
    std::optional<std::string> port;
    std::optional<std::string> simulate;
    std::string portName;  // empty: refused
    std::string simulated;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "COM1", ""},
      {"/dev/ttyUSB0", std::nullopt, "/dev/ttyUSB0", ""},
      {"COM2", std::nullopt, "COM2", ""},
      {std::nullopt, "nbe", "COM1", "nbe"},
      {std::nullopt, "rza", "COM1", "rza"},
      {"", std::nullopt, "", ""},
      {std::nullopt, "", "", ""},
      {std::nullopt, "abb", "", ""},
      {std::nullopt, "NBE", "", ""},
      {"/dev/ttyUSB0", "nbe", "", ""},
      {"COM1", "rza", "", ""},
  };
  for (const Case& c : cases) {
    // The log, list and scan options are left absent or false so that only the two options under
    // test vary.
    const Result<ProgramOptions> checked =
        CheckOptions({c.port, c.simulate, std::nullopt, false, false});
    // "-" stands for an absent option in the failure message, e.g. "- nbe".
    const std::string name = c.port.value_or("-") + " " + c.simulate.value_or("-");
    // Result converts to true when accepted, and Reason() is printed so a failing case shows why
    // it was refused.
    EXPECT_EQ(static_cast<bool>(checked), !c.portName.empty()) << name << ": " << checked.Reason();
    if (!checked) continue;
    EXPECT_EQ(checked->portName, c.portName) << name;
    EXPECT_EQ(checked->simulate, c.simulated) << name;
  }
}

// From the table: a log path may go with a port or a simulation but not with listing or scanning.
// Listing takes nothing else, not even a port. Scanning may go with a port but not with a
// simulation or a log. An empty log path is refused outright.
TEST(ProgramOptions, RecordListingAndScanAndHowTheyGoTogether) {
  struct Case {
    std::optional<std::string> port;
    std::optional<std::string> simulate;
    std::optional<std::string> log;
    bool listPorts;
    bool scan;
    bool accepted;
  };
  const std::optional<std::string> none;
  const std::string port = "/dev/ttyUSB0";
  const Case cases[] = {
      {none, none, "run.csv", false, false, true},  {port, none, "run.csv", false, false, true},
      {none, "nbe", "run.csv", false, false, true}, {none, none, "", false, false, false},
      {none, none, none, true, false, true},        {port, none, none, true, false, false},
      {none, none, "run.csv", true, false, false},  {none, none, none, true, true, false},
      {none, none, none, false, true, true},        {port, none, none, false, true, true},
      {none, "nbe", none, false, true, false},      {none, none, "run.csv", false, true, false},
  };
  for (const Case& c : cases) {
    const Result<ProgramOptions> checked =
        CheckOptions({c.port, c.simulate, c.log, c.listPorts, c.scan});
    EXPECT_EQ(static_cast<bool>(checked), c.accepted)
        << c.port.value_or("-") << " " << c.simulate.value_or("-") << " " << c.log.value_or("-")
        << " " << c.listPorts << c.scan << ": " << checked.Reason();
    if (!checked) continue;
    EXPECT_EQ(checked->logPath, c.log.value_or(""));
    EXPECT_EQ(checked->listPorts, c.listPorts);
    EXPECT_EQ(checked->scan, c.scan);
    // Even when simulating or listing, an accepted run with no port given still carries COM1 as
    // its port name.
    EXPECT_EQ(checked->portName, c.port.value_or("COM1"));
  }
}

// A bare --simulate is rewritten as --simulate=nbe. An explicit value, an option that only starts
// with the same letters, and anything after "--" are left as they are, and the other arguments
// keep their places.
TEST(ProgramOptions, BareSimulateGetsItsDefaultValue) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::vector<std::string> filled;
  };
  const Case cases[] = {
      {{}, {}},
      {{"--simulate"}, {"--simulate=nbe"}},
      {{"--simulate=rza"}, {"--simulate=rza"}},
      {{"-style", "Fusion", "--simulate"}, {"-style", "Fusion", "--simulate=nbe"}},
      {{"--", "--simulate"}, {"--", "--simulate"}},
      {{"--simulatex"}, {"--simulatex"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithOptionalValues(c.arguments), c.filled) << testing::PrintToString(c.arguments);
  }
}

// NoDisplayReason gives an empty text when a display can be reached. With no platform named,
// either DISPLAY or WAYLAND_DISPLAY is enough, and empty strings count as unset. A platform of xcb
// needs DISPLAY and one of wayland needs WAYLAND_DISPLAY. Offscreen needs neither, and
// "xcb:nograb" is satisfied by DISPLAY.
TEST(ProgramOptions, MissingDisplayIsFoundBeforeQtTriesIt) {
  struct Case {
    const char* platform;
    const char* display;
    const char* wayland;
    bool missing;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},      {"", "", "", true},
      {nullptr, ":0", nullptr, false},        {nullptr, nullptr, "wayland-0", false},
      {"xcb", nullptr, "wayland-0", true},    {"wayland", ":0", nullptr, true},
      {"offscreen", nullptr, nullptr, false}, {"xcb:nograb", ":1", nullptr, false},
  };
  for (const Case& c : cases) {
    // The arguments are the platform, DISPLAY and WAYLAND_DISPLAY values, each null when unset.
    EXPECT_EQ(!NoDisplayReason(c.platform, c.display, c.wayland).empty(), c.missing)
        << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-");
  }
}

}  // namespace
}  // namespace vfd
