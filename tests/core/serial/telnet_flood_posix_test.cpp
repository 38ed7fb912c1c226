// An RFC 2217 port whose server, after a proper negotiation, floods telnet commands: each read
// and each wait returns in its time with no data, and after a long while of nothing but
// commands the port gives the connection up as lost, saying why.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>

#include "core/serial/commands_only.h"
#include "core/serial/line.h"
#include "core/serial/ser_io.h"
#include "util/flooding_server.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;
using testing::Flood;
using testing::FloodingServer;
using Clock = std::chrono::steady_clock;

constexpr int kWaitMs = 50;
// One intake takes a few milliseconds at most; the slack is for a loaded test machine. A read
// held by the flood took seconds.
constexpr auto kSlack = 250ms;

class TelnetFloodPort : public ::testing::TestWithParam<testing::NamedFlood> {};

TEST_P(TelnetFloodPort, ReadsReturnInTimeAndTheServerIsLetGoWithItsCause) {
  FloodingServer server;
  server.Start(GetParam().flood);
  SerialPort port([](const OpenFailure& failure) { ADD_FAILURE() << failure.text; });
  const Clock::time_point opened = Clock::now();
  ASSERT_EQ(port.OpenPort(server.PortName().c_str(), kLineBaud), 1);
  ASSERT_GT(server.WaitUntil([](const auto& s) { return s.flooded > 0; }, 10s).flooded, 0u);

  Clock::duration longestRead{0};
  Clock::duration longestWait{0};
  int data = 0;
  while (!port.Lost() && Clock::now() - opened < 60s) {
    Clock::time_point start = Clock::now();
    data += port.ReadPort();
    longestRead = std::max(longestRead, Clock::now() - start);
    start = Clock::now();
    if (port.WaitReadable(kWaitMs)) ++data;
    longestWait = std::max(longestWait, Clock::now() - start);
  }
  const auto lostAfter = Clock::now() - opened;
  const auto us = [](Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
  };
  std::cout << GetParam().name << ": longest read " << us(longestRead) << " us, longest wait of "
            << kWaitMs << " ms " << us(longestWait) << " us, lost after " << us(lostAfter) / 1000
            << " ms\n";
  EXPECT_EQ(data, 0);
  EXPECT_LT(longestRead, kSlack);
  EXPECT_LT(longestWait, std::chrono::milliseconds(kWaitMs) + kSlack);
  ASSERT_TRUE(port.Lost());
  EXPECT_EQ(port.LostCause(), OpenCause::kCommandsOnly);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_GE(lostAfter, telnet::kCommandsOnlyTime);
  EXPECT_EQ(server.WaitUntil([](const auto& s) { return !s.closed.empty(); }, 10s).closed.size(),
            1u);

  // Opened again, it starts afresh: the cause is gone with the loss.
  ASSERT_EQ(port.OpenQuietly(server.PortName().c_str(), kLineBaud), 1);
  EXPECT_FALSE(port.Lost());
  EXPECT_EQ(port.LostCause(), OpenCause::kOther);
}

INSTANTIATE_TEST_SUITE_P(Floods, TelnetFloodPort, ::testing::ValuesIn(testing::kFloods),
                         [](const auto& flood) { return std::string(flood.param.name); });

}  // namespace
}  // namespace vfd
