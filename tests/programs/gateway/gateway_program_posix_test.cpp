// The gateway program as a cabinet computer without a display runs it: it loads no desktop
// library, and it answers and checks its options with no display, no platform named and no
// platform plugin to be found.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/panel/run_commands.h"
#include "programs/common/build_version.h"
#include "programs/panel/running_program.h"
#include "util/file_contents.h"
#include "util/program_run.h"
#include "util/served_line.h"
#include "util/temporary_file.h"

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

// The service's run: it polls what it watches with no display, loads no desktop library while
// it does, records, and ends on SIGTERM with the exit's note, having commanded nothing.
TEST(GatewayProgram, PollsRecordsAndEndsOnSigtermWithoutAnyDesktopLibrary) {
  using namespace std::chrono_literals;
  testing::ServedLine line({{.address = 1}, {.address = 2, .type = DriveType::kRza}});
  const testing::TemporaryFile record;
  const std::string& log = record.Path();

  RunningProgram program(VFD_DRIVE_PANEL_GATEWAY,
                         {"--port", line.Path(), "--watch", "2:rza:0,2", "--log", log}, false);
  ASSERT_TRUE(program.Started());
  const auto polling = std::chrono::steady_clock::now() + 30s;
  while (line.Requests().size() < 20 && std::chrono::steady_clock::now() < polling) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_GE(line.Requests().size(), 20u) << program.Error();
  const std::string maps = testing::ReadWhole("/proc/" + std::to_string(program.Pid()) + "/maps");
  ASSERT_FALSE(maps.empty());
  for (const char* library : {"libQt6Gui", "libQt6Widgets", "libX11", "/platforms/"}) {
    EXPECT_EQ(maps.find(library), std::string::npos) << library << " is loaded";
  }

  ASSERT_TRUE(program.Signal(SIGTERM));
  const auto ending = std::chrono::steady_clock::now() + 30s;
  while (program.Running() && std::chrono::steady_clock::now() < ending) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_FALSE(program.Running());
  ASSERT_TRUE(WIFEXITED(program.Status()));
  EXPECT_EQ(WEXITSTATUS(program.Status()), 0) << program.Error();
  for (const sim::Request& r : line.Requests()) {
    EXPECT_TRUE(r.IsIdlePoll() && r.address == 2) << sim::DescribeRequest(r);
  }
  const std::string text = testing::ReadWhole(log);
  EXPECT_NE(text.find(kExitNoStopText), std::string::npos) << text;
  EXPECT_TRUE(program.WaitForError(kExitNoStopText)) << "in the journal too: " << program.Error();
}

}  // namespace
}  // namespace vfd
