// The scan on a line with two simulated drives, at addresses 3 and 11.

#include "engine/scan/drive_scan.h"

#include <gtest/gtest.h>

#include <thread>

#include "programs/sim/drive_model.h"
#include "util/drive_bus.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;

TEST(DriveScan, FindsExactlyTheDrivesOnTheLine) {
  testing::DriveBus bus({{.address = 3}, {.address = 11, .type = sim::DriveType::kRza}});
  SerialPort port([](const OpenFailure& failure) { ADD_FAILURE() << failure.text; });
  ASSERT_EQ(port.OpenPort(bus.PortName().c_str(), 38400), 1);
  // More time than the line needs: a loaded test machine is slower than any drive.
  const std::vector<ScanHit> hits = ScanDrives(port, 250ms);
  EXPECT_EQ(hits, (std::vector<ScanHit>{{3, 0, "Áll"}, {11, 0, "Áll"}}));
  // Every address asked once, each drive heard every request on the line.
  const std::vector<std::size_t> all{16, 16};
  for (int wait = 0; bus.RequestCounts() != all && wait < 200; ++wait) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(bus.RequestCounts(), all);
  EXPECT_EQ(ScanTableText(hits), "cím  állapot\n  3  Áll\n 11  Áll\n");
}

TEST(DriveScan, ALineWithoutDrivesFindsNone) {
  testing::DriveBus bus({});
  SerialPort port;
  ASSERT_EQ(port.OpenPort(bus.PortName().c_str(), 38400), 1);
  EXPECT_TRUE(ScanDrives(port, 20ms).empty());
  EXPECT_EQ(ScanTableText({}), "Egyik címen (1-16) sem válaszolt hajtás.\n");
}

TEST(DriveScan, TimeOutFitsTheLineSpeed) {
  EXPECT_EQ(ScanReplyTimeout(38400), 60ms);  // 38 bytes of 10 bits take 9.9 ms
  EXPECT_EQ(ScanReplyTimeout(9600), 90ms);
  EXPECT_LT(ScanReplyTimeout(38400) * 16, 1s) << "a whole scan within a second";
}

}  // namespace
}  // namespace vfd
