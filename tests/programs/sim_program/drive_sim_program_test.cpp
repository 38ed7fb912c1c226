// drive-sim itself, run as a user runs it: its help and its messages in the language of the
// locale, from the catalogue that the build lays out beside the program as it is installed.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "util/program_run.h"

namespace vfd {
namespace {

// Each list sets LANG and LC_ALL together, so either the Hungarian or the C locale decides the
// language of the run.
const std::vector<std::string> kHungarian{"LANG=hu_HU.UTF-8", "LC_ALL=hu_HU.UTF-8"};
const std::vector<std::string> kEnglish{"LANG=C", "LC_ALL=C"};

// Runs the program found at VFD_DRIVE_SIM with the locale variables and the arguments, returning
// its exit code and both output streams.
ProgramRun RunDriveSim(const std::vector<std::string>& locale,
                       const std::vector<std::string>& arguments) {
  return RunProgramAt(VFD_DRIVE_SIM, arguments, {"LANGUAGE"}, locale);
}

TEST(DriveSimProgram, HelpInTheLanguageOfTheLocale) {
  struct Case {
    // Held by reference to the namespace-scope lists, which outlive the case table.
    const std::vector<std::string>& locale;
    std::string_view option;
    std::string_view part;  // a part of stdout
  };
  const Case cases[] = {
      {kHungarian, "--help", "Használat: drive-sim [kapcsolók]\nSzimulált hajtás"},
      {kHungarian, "-h", "\n  --drop SZÁZALÉK    a válaszok ekkora hányadát nem küldi el"},
      {kEnglish, "--help", "Usage: drive-sim [options]\nSimulates a drive"},
      {kEnglish, "-h", "\n  --drop PERCENT     leave this share of replies unsent"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunDriveSim(c.locale, {std::string(c.option)});
    // Help in either spelling exits with 0, writes only to stdout and leaves stderr empty; only a
    // part of stdout is checked, so the rest of the text may change.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(c.part), std::string::npos) << c.part << "\n" << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
  }
}

TEST(DriveSimProgram, MessagesInTheLanguageOfTheLocale) {
  struct Case {
    const std::vector<std::string>& locale;
    std::vector<std::string> arguments;
    int exitCode;
    std::string_view err;  // the start of stderr
  };
  // Argument errors exit with 2 and a device that cannot be opened exits with 1; the address error
  // adds a second line pointing to the help.
  const Case cases[] = {
      {kHungarian,
       {"--address", "17"},
       2,
       "drive-sim: a(z) --address értéke 1 és 16 közötti szám lehet, nem „17”\n"
       "Bővebben: drive-sim --help\n"},
      {kHungarian, {"--adress=3"}, 2, "drive-sim: ismeretlen kapcsoló: „--adress=3”\n"},
      {kHungarian,
       {"--half-duplex"},
       2,
       "drive-sim: a --half-duplex csak a --baud mellett adható meg\n"},
      {kHungarian,
       {"--device", "/nonexistent/tty"},
       1,
       "drive-sim: nem nyitható meg: /nonexistent/tty: "},
      {kEnglish,
       {"--address", "17"},
       2,
       "drive-sim: --address wants a number from 1 to 16, not \"17\"\n"
       "Try 'drive-sim --help'.\n"},
      {kEnglish, {"--adress=3"}, 2, "drive-sim: unknown option \"--adress=3\"\n"},
      {kEnglish, {"--half-duplex"}, 2, "drive-sim: --half-duplex needs --baud\n"},
      {kEnglish,
       {"--device", "/nonexistent/tty"},
       1,
       "drive-sim: cannot open /nonexistent/tty: No such file or directory\n"},
  };
  // The Hungarian device case stops after the path and its colon, leaving the system's error
  // wording unchecked, while the C locale case checks it in full; stdout must stay empty and
  // stderr only has to start with the text.
  for (const Case& c : cases) {
    const ProgramRun run = RunDriveSim(c.locale, c.arguments);
    // PrintToString turns the argument list into a label for failure messages.
    const std::string name = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << name << run.err;
    EXPECT_TRUE(run.out.empty()) << name << run.out;
    EXPECT_TRUE(run.err.starts_with(c.err)) << name << "\n" << run.err;
  }
}

}  // namespace
}  // namespace vfd
