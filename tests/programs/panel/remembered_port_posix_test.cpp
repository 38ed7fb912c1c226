// The port chosen in the window is the one the program opens at its next start without
// --port, the window and --scan alike; --port always wins.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/serial/open_error_text.h"
#include "programs/panel/port_finding.h"
#include "programs/panel/program_run.h"
#include "programs/panel/running_program.h"
#include "ui/window/remembered_port.h"
#include "util/drive_bus.h"
#include "util/own_settings.h"

namespace vfd {
namespace {

TEST(RememberedPort, ScanAndWindowOpenTheRememberedPortAndPortWins) {
  testing::OwnSettings settings;
  EXPECT_EQ(PortToOpen(std::nullopt, "COM1"), "COM1");
  testing::DriveBus bus(std::vector<sim::DriveConfig>{{.address = 3}});
  RememberPort(bus.PortName());
  EXPECT_EQ(PortToOpen(std::nullopt, "COM1"), bus.PortName());
  EXPECT_EQ(PortToOpen("/dev/ttyUSB7", "COM1"), "/dev/ttyUSB7");

  const ProgramRun scan = RunProgram({"--scan"}, {"DISPLAY"});
  EXPECT_EQ(scan.exitCode, 0) << scan.err;
  EXPECT_EQ(scan.out, ScanHeading(bus.PortName()) + "cím  állapot\n  3  Áll\n");

  const ProgramRun given = RunProgram({"--scan", "--port", "does-not-exist-tty"}, {"DISPLAY"});
  EXPECT_EQ(given.exitCode, 1);
  EXPECT_EQ(given.err, "drive-panel: /dev/does-not-exist-tty: " +
                           std::string(CauseText(OpenCause::kNoSuchDevice)) + "\n");

  // The window, started as from the desktop menu, polls the drive there.
  RunningProgram window({});
  ASSERT_TRUE(window.Started());
  for (int wait = 0; wait < 300 && bus.RequestCounts().at(0) < 3; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_GE(bus.RequestCounts().at(0), 3u);
}

}  // namespace
}  // namespace vfd
