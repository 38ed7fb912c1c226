// The gateway program as a cabinet computer without a display runs it: it loads no desktop
// library, and it answers and checks its options with no display, no platform named and no
// platform plugin to be found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/common/build_version.h"
#include "util/program_run.h"

namespace vfd {
namespace {

TEST(GatewayProgram, LoadsQtCoreAndNoDesktopLibrary) {
  const ProgramRun ldd = RunProgramAt("/usr/bin/ldd", {VFD_DRIVE_PANEL_GATEWAY});
  ASSERT_EQ(ldd.exitCode, 0) << ldd.err;
  EXPECT_NE(ldd.out.find("libQt6Core.so"), std::string::npos) << ldd.out;
  for (const char* library : {"libQt6Gui", "libQt6Widgets", "libX11", "libxcb", "libGL"}) {
    EXPECT_EQ(ldd.out.find(library), std::string::npos) << library << " in:\n" << ldd.out;
  }
}

TEST(GatewayProgram, AnswersAndChecksItsOptionsWithoutADisplay) {
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string said;  // on standard output for 0, else on standard error
  } cases[] = {
      {{"--version"}, 0, "drive-panel " + std::string(kBuildVersion) + " (form 070326)\n"},
      // Its options are --headless's: a watch list is needed, the window's options refused.
      {{"--port", "/dev/null"}, 2, "--headless needs --watch"},
      {{"--port", "/dev/null", "--watch", "1:0", "--trend"}, 2, "--trend goes with the window"},
      {{"--port", "/dev/null", "--watch", "1:0", "--run", "x.txt"}, 2, "without --run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ProgramRun run = RunProgramAt(
        VFD_DRIVE_PANEL_GATEWAY, c.arguments,
        {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORM_PLUGIN_PATH"},
        {"QT_PLUGIN_PATH=/nonexistent", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE((c.exitCode == 0 ? run.out : run.err).find(c.said), std::string::npos)
        << run.out << run.err;
  }
}

}  // namespace
}  // namespace vfd
