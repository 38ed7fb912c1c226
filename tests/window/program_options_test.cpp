// The command line and the display check of the program entry.

#include "panel/window/program_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace vfd {
namespace {

// Lets each test pass a brace list of string_views to ParseArguments.
ParsedArguments Parse(std::vector<std::string_view> arguments) {
  return ParseArguments(arguments);
}

TEST(ProgramOptions, PortDefaultsToComOneAndIsReplacedByTheOption) {
  EXPECT_EQ(Parse({}).options.portName, "COM1");
  EXPECT_EQ(Parse({"--port", "/dev/ttyUSB0"}).options.portName, "/dev/ttyUSB0");
  EXPECT_EQ(Parse({"--port=/dev/pts/3"}).options.portName, "/dev/pts/3");
  EXPECT_TRUE(Parse({}).error.empty());
  EXPECT_TRUE(Parse({"--help"}).options.help);
  // -h sets help even after a complete --port pair.
  EXPECT_TRUE(Parse({"--port", "x", "-h"}).options.help);
}

TEST(ProgramOptions, SimulateChoosesTheSimulatedDriveType) {
  EXPECT_EQ(Parse({}).options.simulate, "");
  // A bare --simulate picks nbe; a value after = must be a known type.
  EXPECT_EQ(Parse({"--simulate"}).options.simulate, "nbe");
  EXPECT_EQ(Parse({"--simulate=rza"}).options.simulate, "rza");
  EXPECT_EQ(Parse({"--simulate=nbe"}).options.simulate, "nbe");
}

TEST(ProgramOptions, BadArgumentsAreErrors) {
  // Each must give an error: a port option with no value or an empty one, an unknown option, a
  // bare argument, an empty or unknown drive type, and --simulate followed by another option.
  for (const auto& arguments :
       std::vector<std::vector<std::string_view>>{{"--port"},
                                                  {"--port="},
                                                  {"--port", ""},
                                                  {"--baud", "9600"},
                                                  {"COM2"},
                                                  {"--simulate="},
                                                  {"--simulate=abb"},
                                                  {"--simulate", "--port", "/dev/ttyUSB0"}}) {
    // The first argument names the failing case.
    EXPECT_FALSE(Parse(arguments).error.empty()) << arguments.front();
  }
}

TEST(ProgramOptions, UsageNamesTheOptions) {
  const std::string usage = Usage("drive-panel");
  EXPECT_NE(usage.find("--port DEVICE"), std::string::npos);
  EXPECT_NE(usage.find("--help"), std::string::npos);
  EXPECT_NE(usage.find("--simulate"), std::string::npos);
}

TEST(ProgramOptions, MissingDisplayIsFoundBeforeQtTriesIt) {
  struct Case {
    const char* platform;
    const char* display;
    const char* wayland;
    bool missing;
  };
  // An unset or empty platform goes by whichever of display and wayland is set; xcb needs display,
  // wayland needs wayland, and offscreen needs neither.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},      {"", "", "", true},
      {nullptr, ":0", nullptr, false},        {nullptr, nullptr, "wayland-0", false},
      {"xcb", nullptr, "wayland-0", true},    {"wayland", ":0", nullptr, true},
      {"offscreen", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    // Only whether a reason is given is checked, not its words.
    EXPECT_EQ(!NoDisplayReason(c.platform, c.display, c.wayland).empty(), c.missing)
        << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-");
  }
}

}  // namespace
}  // namespace vfd
