// The POSIX back end makes a terminal that a driver left cooked raw: every byte passes.
// The rest of the contract is in port_contract_test.cpp.

#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/serial/port_bytes.h"
#include "core/serial/port_test_support.h"
#include "core/serial/ser_io.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

using testing::LeaveTerminalCooked;
using testing::MessageLog;
using testing::PtyPair;

using testing::BufferHead;
using testing::Pattern;

class CookedTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GE(pty_.master(), 0);
    ASSERT_TRUE(LeaveTerminalCooked(pty_.master()));
    ASSERT_EQ(port_.OpenPort(pty_.path().c_str(), 38400), 1);
  }
  void TearDown() override { EXPECT_TRUE(log_.messages().empty()); }

  // Sends bytes as the drive and waits until the port can read them all.
  void DriveSends(const std::vector<std::uint8_t>& bytes) {
    pty_.Send(bytes);
    ASSERT_TRUE(pty_.WaitQueuedOnSlave(static_cast<int>(bytes.size())));
  }

  PtyPair pty_;
  MessageLog log_;
  SerialPort port_{log_.Hook()};
};

TEST_F(CookedTerminalTest, TerminalIsSetTo8N1RawAtTheGivenSpeed) {
  termios t{};
  ASSERT_EQ(tcgetattr(pty_.master(), &t), 0);  // the slave's settings
  EXPECT_EQ(cfgetispeed(&t), B38400);
  EXPECT_EQ(cfgetospeed(&t), B38400);
  EXPECT_EQ(t.c_cflag & CSIZE, CS8);
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), CREAD | CLOCAL);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ISTRIP | INLCR | IGNCR | ICRNL | BRKINT), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
  EXPECT_EQ(t.c_cc[VMIN], 0);
  EXPECT_EQ(t.c_cc[VTIME], 0);
}

// Frame bytes that a cooked terminal would act on: ETX (interrupt), CR, LF, XON, XOFF, ...
TEST_F(CookedTerminalTest, EveryByteValueArrivesUnaltered) {
  const std::vector<std::uint8_t> all = Pattern(256, 0);
  DriveSends(all);
  ASSERT_EQ(port_.ReadPort(), 256);
  EXPECT_EQ(BufferHead(port_, 256), all);
  EXPECT_TRUE(pty_.ReceiveAvailable().empty()) << "the port echoed what it received";
}

TEST_F(CookedTerminalTest, EveryByteValueLeavesUnaltered) {
  const std::vector<std::uint8_t> all = Pattern(256, 0);
  ASSERT_NE(port_.WritePort(all.data(), 256), 0);
  EXPECT_EQ(pty_.Receive(256), all);
  EXPECT_TRUE(pty_.ReceiveAvailable().empty()) << "the port added bytes";
}

// What the drive sent before the port was opened is dropped by the open's purge.
TEST(PosixPortOpen, BytesSentToACookedTerminalBeforeOpenAreDropped) {
  PtyPair pty;
  ASSERT_GE(pty.master(), 0);
  ASSERT_TRUE(LeaveTerminalCooked(pty.master()));
  // Until the port makes it raw the terminal is line-buffered: end the line (CR, turned into
  // LF) so the bytes count as waiting.
  pty.Send({0x02, 0x31, 0x32, 0x33, '\r'});
  ASSERT_TRUE(pty.WaitQueuedOnSlave(5));
  MessageLog log;
  SerialPort port(log.Hook());
  ASSERT_EQ(port.OpenPort(pty.path().c_str(), 38400), 1);
  EXPECT_EQ(port.ReadPort(), 0);
  pty.Send({0x7E});
  ASSERT_TRUE(pty.WaitQueuedOnSlave(1));
  EXPECT_EQ(port.ReadPort(), 1);
  EXPECT_EQ(port.Buffer()[0], 0x7E);
  EXPECT_TRUE(log.messages().empty());
}

}  // namespace
}  // namespace vfd
