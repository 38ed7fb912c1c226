// The command line as the toolkit's parser reads it, before any application object.

#include "programs/common/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/common/build_version.h"

namespace vfd {
namespace {

using Outcome = CommandLine::Outcome;
using Arguments = std::vector<std::string_view>;

// Gives each case one short name for ParseCommandLine over a list of string views.
CommandLine Parse(const Arguments& arguments) {
  return ParseCommandLine(arguments);
}

// Finds a part anywhere in the text; an empty part is found in any text, so an empty expectation
// always holds.
bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Own options and the toolkit's may come in any order and with one or two dashes. Without --port
// the name is COM1, and a bare --simulate means nbe. Toolkit options such as -style, -display and
// -reverse are let through with their values. Only -platform or --platform is kept, whole with its
// options after the colon. For example, -style Fusion --port /dev/ttyUSB1 gives the port
// /dev/ttyUSB1 and no platform.
TEST(CommandLine, OwnOptionsAndTheToolkitsTogether) {
  struct Case {
    Arguments arguments;
    std::string portName;
    std::string simulate;
    std::string platform;  // "-" when not given
  };
  const Case cases[] = {
      {{}, "COM1", "", "-"},
      {{"--port", "/dev/ttyUSB0"}, "/dev/ttyUSB0", "", "-"},
      {{"--port=/dev/pts/3"}, "/dev/pts/3", "", "-"},
      {{"-port", "/dev/pts/3"}, "/dev/pts/3", "", "-"},
      {{"--simulate"}, "COM1", "nbe", "-"},
      {{"--simulate=rza"}, "COM1", "rza", "-"},
      {{"-style", "Fusion", "--port", "/dev/ttyUSB1"}, "/dev/ttyUSB1", "", "-"},
      {{"-style=Fusion", "--simulate"}, "COM1", "nbe", "-"},
      {{"--style", "Fusion"}, "COM1", "", "-"},
      {{"-platform", "offscreen"}, "COM1", "", "offscreen"},
      {{"--platform", "xcb:nograb", "-display", ":1"}, "COM1", "", "xcb:nograb"},
      {{"-reverse", "-widgetcount", "-qwindowtitle", "x", "--port", "COM3"}, "COM3", "", "-"},
  };
  // ASSERT ends a case that did not reach kRun, so its options are not compared, and command.text
  // shows the parser's reason.
  for (const Case& c : cases) {
    const CommandLine command = Parse(c.arguments);
    const std::string name = testing::PrintToString(c.arguments);
    ASSERT_EQ(command.outcome, Outcome::kRun) << name << ": " << command.text;
    EXPECT_EQ(command.options.portName, c.portName) << name;
    EXPECT_EQ(command.options.simulate, c.simulate) << name;
    // An absent platform prints as "-" here, matching the table's marker.
    EXPECT_EQ(command.platform.value_or("-"), c.platform) << name;
  }
}

// --trend is a plain switch with either dash count and in any position among the other options; it
// defaults to off.
TEST(CommandLine, TrendOpensWithThePanelWhenAsked) {
  const struct {
    Arguments arguments;
    bool trend;
  } cases[] = {
      {{}, false},
      {{"--trend"}, true},
      {{"-trend"}, true},
      {{"--simulate", "--trend"}, true},
      {{"--trend", "--port", "/dev/ttyUSB0"}, true},
  };
  for (const auto& c : cases) {
    const CommandLine command = Parse(c.arguments);
    const std::string name = testing::PrintToString(c.arguments);
    ASSERT_EQ(command.outcome, Outcome::kRun) << name << ": " << command.text;
    EXPECT_EQ(command.options.trend, c.trend) << name;
  }
  // Unlike --simulate, --trend takes no value, so a value joined with '=' is a bad argument rather
  // than being ignored.
  const CommandLine valued = Parse({"--trend=yes"});
  EXPECT_EQ(valued.outcome, Outcome::kBadArgument);
  // Parse runs a second time only to show the whole help text when the check fails.
  EXPECT_TRUE(Has(Parse({"--help"}).text, "--trend")) << Parse({"--help"}).text;
}

// Every refusal begins with its reason and carries the usage after it. --simulate takes its value
// only after '=', so a separate word is a stray argument. -stylex is an unknown option, not -style
// with a glued value. --list-ports and --scan are refused when other options are mixed in.
TEST(CommandLine, BadArgumentsGiveTheReasonAndTheUsage) {
  struct Case {
    Arguments arguments;
    std::string_view reason;
  };
  const Case cases[] = {
      {{"--port"}, "--port needs a value"},
      {{"--port="}, "--port needs a device"},
      {{"--port", ""}, "--port needs a device"},
      {{"--baud", "9600"}, "unknown option: baud"},
      {{"COM2"}, "unexpected argument 'COM2'"},
      {{"--simulate", "rza"}, "unexpected argument 'rza'"},  // the value goes with '='
      {{"--simulate="}, "--simulate takes nbe or rza, not ''"},
      {{"--simulate=abb"}, "--simulate takes nbe or rza, not 'abb'"},
      {{"--simulate", "--port", "/dev/ttyUSB0"}, "--simulate and --port exclude each other"},
      {{"-style"}, "-style needs a value"},
      {{"-stylex", "Fusion"}, "unknown option: stylex"},
      {{"--log"}, "--log needs a value"},
      {{"--list-ports", "--port", "COM2"}, "--list-ports goes alone"},
      {{"--scan", "--simulate"}, "--scan goes with --port only"},
  };
  for (const Case& c : cases) {
    const CommandLine command = Parse(c.arguments);
    const std::string name = testing::PrintToString(c.arguments);
    // An unexpected outcome ends the case before the text checks, which would mislead for a run.
    ASSERT_EQ(command.outcome, Outcome::kBadArgument) << name;
    EXPECT_TRUE(command.text.starts_with(c.reason)) << name << ": " << command.text;
    EXPECT_TRUE(Has(command.text, "Usage: drive-panel")) << name;
  }
}

// Sizes use binary units: "1G" is 1 << 30 = 1073741824 bytes. --list-ports and --scan reach kRun
// when given alone or as --scan with --port.
TEST(CommandLine, RecordListingAndScan) {
  const CommandLine logged = Parse({"--simulate", "--log", "/tmp/run.csv", "--log-max", "1G"});
  ASSERT_EQ(logged.outcome, Outcome::kRun) << logged.text;
  EXPECT_EQ(logged.options.logPath, "/tmp/run.csv");
  EXPECT_EQ(logged.options.logMaxBytes, 1ull << 30);
  EXPECT_EQ(logged.options.simulate, "nbe");
  const CommandLine listed = Parse({"--list-ports"});
  ASSERT_EQ(listed.outcome, Outcome::kRun) << listed.text;
  EXPECT_TRUE(listed.options.listPorts);
  // --scan goes with a --port given in the joined form too.
  const CommandLine scanned = Parse({"--scan", "--port=ttyUSB0"});
  ASSERT_EQ(scanned.outcome, Outcome::kRun) << scanned.text;
  EXPECT_TRUE(scanned.options.scan);
  EXPECT_EQ(scanned.options.portName, "ttyUSB0");
  EXPECT_TRUE(Has(Parse({"--help"}).text, "--list-ports"));
}

// Names are passed as raw bytes with no conversion between encodings, whether they come as
// separate words or after '='.
TEST(CommandLine, FileAndDeviceNamesComeThroughByteForByte) {
  // Latin-2 "rész" (not UTF-8), a byte that UTF-8 never has, and UTF-8 itself.
  const std::string latin2 = "/tmp/r\xE9sz.csv";
  const std::string stray = "/dev/tty\xFFUSB0";
  const std::string utf8 = "/tmp/r\xC3\xA9sz.csv";
  const std::string logJoined = "--log=" + latin2;
  const std::string portJoined = "--port=" + stray;
  const struct {
    Arguments arguments;
    std::string logPath;
    std::string portName;
  } cases[] = {
      {{"--log", latin2}, latin2, "COM1"}, {{logJoined}, latin2, "COM1"},
      {{"--log", utf8}, utf8, "COM1"},     {{"--port", stray, "--log", latin2}, latin2, stray},
      {{portJoined}, "", stray},
  };
  for (const auto& c : cases) {
    const CommandLine command = Parse(c.arguments);
    ASSERT_EQ(command.outcome, Outcome::kRun) << command.text;
    EXPECT_EQ(command.options.logPath, c.logPath);
    EXPECT_EQ(command.options.portName, c.portName);
  }
  // A refused argument is named as it was given, too.
  EXPECT_TRUE(Parse({latin2}).text.starts_with("unexpected argument '" + latin2 + "'"));
  // The bad --log-max value appears in the refusal as given, byte for byte.
  EXPECT_TRUE(Parse({"--log-max=" + latin2, "--log", "x"}).text.find(latin2) != std::string::npos);
}

// kBuildVersion is three dot-separated whole numbers.
TEST(CommandLine, BuildVersionIsTheProjectsNumber) {
  EXPECT_THAT(std::string(kBuildVersion), testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

// --help, -h, --help-all, --version and -v win over everything else, even over a bad value such as
// --simulate=abb, and give kShow. --help leaves out the toolkit's options and its executable
// placeholder, while --help-all lists them. --version gives no usage.
TEST(CommandLine, HelpAndVersionAreShownWhateverElseIsGiven) {
  struct Case {
    Arguments arguments;
    std::vector<std::string_view> shown;
    std::vector<std::string_view> notShown;
  };
  const Case cases[] = {
      {{"--help"},
       {"Usage: drive-panel", "--port <DEVICE>", "--simulate <nbe|rza>", "--log-max <SIZE>",
        "-h, --help", "--help-all", "-v, --version"},
       {"-style", "<executable_name>"}},
      {{"-h", "--port", "x"}, {"Usage: drive-panel", "--port <DEVICE>"}, {}},
      {{"--simulate=abb", "--help"}, {"Usage: drive-panel"}, {}},
      {{"--help-all"}, {"--port <DEVICE>", "--style <STYLE>", "--platform <NAME[:OPTIONS]>"}, {}},
      {{"--version"}, {"drive-panel ", "070326", kBuildVersion}, {"Usage"}},
      {{"-v", "-style", "Fusion"}, {"070326"}, {}},
  };
  for (const Case& c : cases) {
    const CommandLine command = Parse(c.arguments);
    const std::string name = testing::PrintToString(c.arguments);
    // Any outcome other than kShow ends the case before its parts are looked for.
    ASSERT_EQ(command.outcome, Outcome::kShow) << name;
    for (const std::string_view part : c.shown)
      EXPECT_TRUE(Has(command.text, part)) << name << part;
    for (const std::string_view part : c.notShown) EXPECT_FALSE(Has(command.text, part)) << name;
  }
}

}  // namespace
}  // namespace vfd
