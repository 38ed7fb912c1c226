// The program itself, run as a user runs it: what it prints and how it exits before any
// window opens; and the toolkit's options, which pass the program's parser untouched and
// take effect in the application object.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QStyle>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "programs/common/build_version.h"
#include "programs/common/command_line.h"
#include "programs/common/program_options.h"
#include "programs/panel/program_run.h"

namespace vfd {
namespace {

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(Program, AnswersBeforeAnyWindowAndExitsWithItsCode) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string_view out;  // a part of stdout; empty: stdout stays empty
    std::string_view err;  // a part of stderr; empty: stderr stays empty
  };
  const std::string version = "drive-panel " + std::string(kBuildVersion) + " (form 070326)\n";
  const Case cases[] = {
      {{"--version"}, 0, version, ""},
      {{"-style", "Fusion", "-platform", "offscreen", "--version"}, 0, version, ""},
      {{"--help"}, 0, "--simulate <nbe|rza>", ""},
      {{"-h"}, 0, "Usage: drive-panel", ""},
      {{"--baud", "9600"}, 2, "", "drive-panel: unknown option: baud\nUsage: drive-panel"},
      {{"--simulate=abb"}, 2, "", "--simulate takes nbe or rza, not 'abb'\nUsage: drive-panel"},
      {{"-style"}, 2, "", "drive-panel: -style needs a value\n"},
      {{"--trend=yes"}, 2, "", "drive-panel: --trend takes no value\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run =
        RunProgram(c.arguments, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                   {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    const std::string name = testing::PrintToString(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << name << run.err;
    EXPECT_EQ(run.out.empty(), c.out.empty()) << name;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << name << run.out;
    EXPECT_EQ(run.err.empty(), c.err.empty()) << name;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << name << run.err;
  }
}

// Under a Hungarian locale the help and every message are Hungarian, the option names as
// they are; the value names and the usage are the translation's.
TEST(Program, SpeaksHungarianUnderAHungarianLocale) {
  const std::vector<std::string> hungarian{"LANG=hu_HU.UTF-8", "LC_ALL=hu_HU.UTF-8"};
  const std::vector<std::string_view> noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  const ProgramRun help = RunProgram({"--help"}, noDisplay, hungarian);
  EXPECT_EQ(help.exitCode, 0) << help.err;
  for (const char* part :
       {"Használat: drive-panel [--port ESZKÖZ [--latency MS] | --simulate[=nbe|rza]] [--trend]\n"
        "       [--log FÁJL [--log-max MÉRET]] [--watch [FÁJL|CÍM:PARAMÉTEREK]]\n"
        "       [--sequence FÁJL [--operator NÉV] [--serial SZÖVEG]]\n"
        "       [--mqtt URL [--mqtt-ca FÁJL] [--mqtt-auth FÁJL]] [a Qt kapcsolói]\n"
        "       drive-panel [--port ESZKÖZ | --simulate[=nbe|rza]] --run FÁJL [--report "
        "KÖNYVTÁR]\n",
        "       drive-panel --headless --port ESZKÖZ --watch FÁJL|CÍM:PARAMÉTEREK\n",
        "A figyelőtáblát is megnyitja", "Ablak nélkül lefuttatja", "Ablak nélkül fut",
        "Kapcsolók:", "--port <ESZKÖZ>", "Kiírja ezeket a kapcsolókat, és kilép.",
        "Megkeresi a porton a hajtásokat", "--version"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
  }
  EXPECT_EQ(help.out.find("Usage"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("Options"), std::string::npos) << help.out;
  EXPECT_EQ(help.out.find("Displays"), std::string::npos) << "none of the toolkit's English";
  // Every option's own help is translated: the opening of none stands there in English (it
  // fits the first line of the help's column, whatever the wrapping).
  for (const OptionText& option : kProgramOptions) {
    const std::string_view opening = option.description.substr(0, 20);
    EXPECT_EQ(help.out.find(opening), std::string::npos) << option.name << ": " << opening;
  }

  struct Case {
    std::vector<std::string> arguments;
    std::string_view err;
  };
  for (const Case& c :
       {Case{{"--baud"}, "drive-panel: ismeretlen kapcsoló: baud\nHasználat:"},
        Case{{"--simulate=abb"}, "a --simulate értéke nbe vagy rza lehet, nem 'abb'"},
        Case{{"--port"}, "a(z) --port után érték kell"},
        Case{{"--log-max", "1k", "--log", "x"}, "a --log-max legalább 4k"},
        Case{{"--headless"}, "a --headless mellé --port kell"},
        Case{{"--headless", "--port", "/dev/null"}, "a --headless mellé --watch kell"},
        Case{{"--mqtt", "tcp://h/x"}, "Hibás MQTT-cím: \"tcp://h/x\""},
        Case{{"--headless", "--port", "/dev/null", "--watch", "2:0", "--mqtt", "mqtts://h/x",
              "--mqtt-ca", "/nonexistent/ca.pem"},
             "drive-panel: a bróker hitelesítőjének fájlja nem olvasható: /nonexistent/ca.pem"},
        Case{{}, "nincs kijelző: sem a DISPLAY, sem a WAYLAND_DISPLAY"}}) {
    const ProgramRun run = RunProgram(c.arguments, noDisplay, hungarian);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  // The same under English: the program's own words.
  const ProgramRun english = RunProgram({"--help"}, noDisplay, {"LANG=C", "LC_ALL=C"});
  EXPECT_NE(english.out.find("Usage: drive-panel"), std::string::npos) << english.out;
  EXPECT_NE(english.out.find("Show these options and exit."), std::string::npos) << english.out;
}

TEST(Program, NoDisplayGivesOneLineAndExitCodeOne) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"-platform", "xcb"}, {"-style", "Fusion", "--simulate"}}) {
    const ProgramRun run = RunProgram(arguments, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(arguments);
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_TRUE(run.err.starts_with("drive-panel: no display")) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

// The application object of this test lives in a child process of its own: the other
// tests of this program share one made without these options.
void StartWithToolkitOptions() {
  // Windows, not Fusion: Fusion is what the offscreen platform picks anyway.
  static std::array<char*, 8> argv{
      const_cast<char*>("drive-panel"),  const_cast<char*>("-style"),
      const_cast<char*>("Windows"),      const_cast<char*>("-platform"),
      const_cast<char*>("offscreen"),    const_cast<char*>("--port"),
      const_cast<char*>("/dev/ttyUSB1"), nullptr};
  static int argc = 7;
  const std::vector<std::string_view> arguments(argv.begin() + 1, argv.begin() + argc);
  const CommandLine command = ParseCommandLine(arguments);
  if (command.outcome != CommandLine::Outcome::kRun || command.options.portName != "/dev/ttyUSB1" ||
      command.platform != "offscreen") {
    std::fprintf(stderr, "not parsed as meant: %s\n", command.text.c_str());
    std::_Exit(1);
  }
  const QApplication application(argc, argv.data());
  const bool applied =
      QApplication::style()->name() == QStringLiteral("windows") &&
      QApplication::platformName() == QStringLiteral("offscreen") &&
      QApplication::arguments() == QStringList{"drive-panel", "--port", "/dev/ttyUSB1"};
  if (!applied) {
    std::fprintf(stderr, "not applied: style %s, platform %s, arguments %s\n",
                 qPrintable(QApplication::style()->name()),
                 qPrintable(QApplication::platformName()),
                 qPrintable(QApplication::arguments().join(' ')));
  }
  std::_Exit(applied ? 0 : 1);
}

TEST(Program, ToolkitOptionsPassTheParserAndReachTheApplication) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(StartWithToolkitOptions(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vfd
