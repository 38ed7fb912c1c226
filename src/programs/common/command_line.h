#pragma once
// The program's command line, read by the toolkit's parser before the application object
// exists, so that --help, --version and a bad argument need no display.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "programs/common/program_options.h"

namespace vfd {

inline constexpr std::string_view kProgramName = "drive-panel";

struct CommandLine {
  enum class Outcome {
    kRun,          // open the window with `options`
    kShow,         // print `text` (help or version) on stdout and exit with 0
    kBadArgument,  // print `text` (the reason, then the usage) on stderr and exit with 2
  };
  Outcome outcome = Outcome::kRun;
  std::string text;
  ProgramOptions options;
  // The toolkit's -platform and -display as given, for the display check.
  std::optional<std::string> platform;
  std::optional<std::string> display;
};

// The arguments after the program name. The toolkit's own options are accepted and left
// where they are for the application object to take.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// "drive-panel 1.0.0 (form 070326)": the build's version and the one in the window's
// caption.
std::string VersionText();

}  // namespace vfd
