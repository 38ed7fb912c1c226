// Opening a network port that is not there, or not one: each failure with its text and cause,
// told once, and the port left closed.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/serial/line.h"
#include "core/serial/net_device.h"
#include "core/serial/ser_io.h"
#include "util/local_port.h"
#include "util/misbehaving_server.h"

namespace vfd {
namespace {

// A socket on the loopback that listens and never says a word: the system completes the
// connects it is sent, nobody reads or writes.
class SilentListener : public testing::LoopbackListener {
 public:
  SilentListener() : LoopbackListener(4) { EXPECT_NE(Port(), 0); }
};

TEST(NetworkOpen, EachFailureWithItsTextAndCause) {
  SilentListener silent;
  // A port that was just free: nobody listens there.
  std::string closedPort;
  {
    SilentListener gone;
    closedPort = std::to_string(gone.Port());
  }
  struct Case {
    std::string name;
    std::string_view text;
    OpenCause cause;
  };
  const Case cases[] = {
      {"tcp://127.0.0.1:" + closedPort, "WSAECONNREFUSED", OpenCause::kRefused},
      {"rfc2217://127.0.0.1:" + closedPort, "WSAECONNREFUSED", OpenCause::kRefused},
      {"tcp://no-such-host.invalid:4001", "WSAHOST_NOT_FOUND", OpenCause::kHostNotFound},
      {"tcp://127.0.0.1", "SERIAL_PORT_ERROR", OpenCause::kBadAddress},
      // Takes the connection but speaks no telnet: a raw port where RFC 2217 was meant.
      {"rfc2217://127.0.0.1:" + std::to_string(silent.Port()), "RFC2217_REFUSED",
       OpenCause::kNoComPort},
  };
  for (const Case& c : cases) {
    std::vector<OpenFailure> told;
    SerialPort port([&](const OpenFailure& failure) { told.push_back(failure); });
    EXPECT_EQ(port.OpenPort(c.name.c_str(), kLineBaud), 0) << c.name;
    EXPECT_FALSE(port.IsOpen()) << c.name;
    ASSERT_EQ(told.size(), 1u) << c.name;
    EXPECT_EQ(told[0].text, c.text) << c.name;
    EXPECT_EQ(told[0].cause, c.cause) << c.name;
    EXPECT_EQ(told[0].device, PortDevice(c.name)) << c.name;
    EXPECT_FALSE(CauseText(c.cause).empty()) << c.name;
  }
}

// A raw TCP port asks nothing of the far end: the connection is the open.
TEST(NetworkOpen, ARawPortOpensOnTheConnection) {
  SilentListener server;
  SerialPort port([](const OpenFailure& failure) { ADD_FAILURE() << failure.text; });
  const std::string name = "tcp://127.0.0.1:" + std::to_string(server.Port());
  ASSERT_EQ(port.OpenPort(name.c_str(), kLineBaud), 1);
  EXPECT_GT(port.Latency(), std::chrono::microseconds(0));
  const std::uint8_t poll[] = {0x02, 0x30, 0x03};
  EXPECT_EQ(port.WritePort(poll, sizeof poll), 1);
  EXPECT_EQ(port.ReadPort(), 0);
  EXPECT_FALSE(port.Lost());
}

// A device server that holds the connect: the open goes on without the caller, which no
// call holds (the connect limit did, a whole second), and ends failed with its cause, told
// once, within the limit.
TEST(NetworkOpen, AServerThatHoldsTheConnectHoldsNoCall) {
  using Clock = std::chrono::steady_clock;
  using Way = testing::MisbehavingServer::Way;
  struct Case {
    Way way;
    const char* name;
    OpenCause cause;
  };
  const Case cases[] = {
      {Way::kSilent, "silent", OpenCause::kNoComPort},
      {Way::kHalfNegotiating, "half-negotiating", OpenCause::kTimedOut},
      {Way::kNeverAccepting, "never accepting", OpenCause::kTimedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::MisbehavingServer server(c.way, true);
    std::vector<OpenFailure> told;
    SerialPort port([&](const OpenFailure& failure) { told.push_back(failure); });
    Clock::duration longest{};
    const auto timed = [&](auto call) {
      const auto start = Clock::now();
      const bool result = call();
      longest = std::max(longest, Clock::now() - start);
      return result;
    };
    const auto start = Clock::now();
    timed([&] {
      port.StartOpen(server.PortName().c_str(), kLineBaud, true);
      return true;
    });
    while (timed([&] { return port.Opening(); }) &&
           Clock::now() - start < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto took = Clock::now() - start;
    // Generous against a loaded machine; the fault held the call for the whole limit.
    EXPECT_LT(longest, device::kConnectLimit / 2);
    // The server did hold the open: its end came with the limit, not before, nor long after.
    EXPECT_GE(took, device::kConnectLimit / 2);
    EXPECT_LT(took, device::kConnectLimit + std::chrono::seconds(2));
    EXPECT_FALSE(port.IsOpen());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].cause, c.cause);
  }
}

// The same server while it behaves: the open started beside the caller ends open, with no
// failure told.
TEST(NetworkOpen, AServerThatAnswersOpensBesideTheCaller) {
  testing::MisbehavingServer server(testing::MisbehavingServer::Way::kSilent);
  SerialPort port([](const OpenFailure& failure) { ADD_FAILURE() << failure.text; });
  port.StartOpen(server.PortName().c_str(), kLineBaud, true);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (port.Opening() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(port.IsOpen());
  EXPECT_FALSE(port.LastFailure().has_value());
}

}  // namespace
}  // namespace vfd
