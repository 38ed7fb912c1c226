// --list-ports and --scan of the real program: no window, output on stdout, an exit code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/serial/port_list.h"
#include "core/serial/ser_io.h"
#include "programs/panel/port_finding.h"
#include "programs/panel/program_run.h"
#include "util/drive_bus.h"

namespace vfd {
namespace {

TEST(PortFinding, ListPortsPrintsTheMachinesPortsWithoutADisplay) {
  const ProgramRun run = RunProgram({"--list-ports"}, {"DISPLAY", "WAYLAND_DISPLAY"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The expected text is built in this process from its own port list, so this holds only while
  // the machine's ports stay the same between the two listings.
  EXPECT_EQ(run.out, PortListText(ListPorts()));
  EXPECT_EQ(run.err, "");
}

TEST(PortFinding, ScanListsExactlyTheDrivesOnTheLine) {
  testing::DriveBus bus({{.address = 3}, {.address = 11}});
  const ProgramRun run = RunProgram({"--scan", "--port", bus.PortName()}, {"DISPLAY"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // One row per answering drive and none for the other addresses, with the address right-aligned
  // to three places: 3 gives "  3" and 11 gives " 11".
  EXPECT_EQ(run.out, ScanHeading(bus.PortName()) + "cím  állapot\n  3  Áll\n 11  Áll\n");
}

TEST(PortFinding, ScanOfALineWithoutDrivesExitsWithOne) {
  testing::DriveBus bus({});
  const ProgramRun run = RunProgram({"--scan", "--port", bus.PortName()}, {"DISPLAY"});
  // An empty line still prints the heading, then says no address from 1 to 16 answered.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, ScanHeading(bus.PortName()) + "Egyik címen (1-16) sem válaszolt hajtás.\n");
}

TEST(PortFinding, ScanOfAPortThatDoesNotOpenNamesTheCause) {
  const ProgramRun run = RunProgram({"--scan", "--port", "does-not-exist-tty"}, {"DISPLAY"});
  EXPECT_EQ(run.exitCode, 1);
  // A port that fails to open prints no heading at all, and the bare name is reported under /dev.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "drive-panel: /dev/does-not-exist-tty: " +
                         std::string(CauseText(OpenCause::kNoSuchDevice)) + "\n");
}

TEST(PortFinding, ScanNamesThePortAndTheDeviceItStandsFor) {
  EXPECT_EQ(ScanHeading("/dev/ttyUSB0"),
            "Hajtások keresése a(z) /dev/ttyUSB0 porton, címek 1–16:\n");
  // A COM name also shows the device it stands for: here COM3 shows /dev/ttyS2.
  EXPECT_EQ(ScanHeading("COM3"), "Hajtások keresése a(z) COM3 porton (/dev/ttyS2), címek 1–16:\n");
}

}  // namespace
}  // namespace vfd
