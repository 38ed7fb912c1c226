// Bytes through an open port, with a pseudo-terminal as the cable and the test as the drive.

#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "serial/port_test_support.h"
#include "serial/ser_io.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

using testing::LeaveTerminalCooked;
using testing::MessageLog;
using testing::PtyPair;

std::vector<std::uint8_t> Pattern(int count, int first) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) bytes[static_cast<std::size_t>(i)] = (first + i) & 0xFF;
  return bytes;
}

std::vector<std::uint8_t> BufferHead(const SerialPort& port, int count) {
  return {port.Buffer().begin(), port.Buffer().begin() + count};
}

class OpenPortTest : public ::testing::Test {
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

TEST_F(OpenPortTest, TerminalIsSetTo8N1RawAtTheGivenSpeed) {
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
TEST_F(OpenPortTest, EveryByteValueArrivesUnaltered) {
  const std::vector<std::uint8_t> all = Pattern(256, 0);
  DriveSends(all);
  ASSERT_EQ(port_.ReadPort(), 256);
  EXPECT_EQ(BufferHead(port_, 256), all);
  EXPECT_TRUE(pty_.ReceiveAvailable().empty()) << "the port echoed what it received";
}

TEST_F(OpenPortTest, EveryByteValueLeavesUnaltered) {
  const std::vector<std::uint8_t> all = Pattern(256, 0);
  ASSERT_NE(port_.WritePort(all.data(), 256), 0);
  EXPECT_EQ(pty_.Receive(256), all);
  EXPECT_TRUE(pty_.ReceiveAvailable().empty()) << "the port added bytes";
}

TEST_F(OpenPortTest, NothingWaitingReadsZeroAndKeepsBuffer) {
  DriveSends({0x02, 0x41, 0x42, 0x03});
  ASSERT_EQ(port_.ReadPort(), 4);
  const SerialPort::ReceiveBuffer before = port_.Buffer();
  EXPECT_EQ(port_.ReadPort(), 0);
  EXPECT_EQ(port_.Buffer(), before);
}

TEST_F(OpenPortTest, ShortReadAfterLongKeepsOlderBytesBehindIt) {
  const std::vector<std::uint8_t> first = Pattern(16, 0xA0);
  DriveSends(first);
  ASSERT_EQ(port_.ReadPort(), 16);
  const std::vector<std::uint8_t> second = Pattern(5, 0x01);
  DriveSends(second);
  ASSERT_EQ(port_.ReadPort(), 5);
  EXPECT_EQ(BufferHead(port_, 5), second);
  EXPECT_EQ(BufferHead(port_, 16),
            (std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9,
                                       0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF}));
}

// One read stores at most the buffer's 1023 bytes; the rest stays queued, in order, for the
// next read, which overwrites only the head of the buffer.
TEST_F(OpenPortTest, MoreThanBufferWaitingIsReadInTwoParts) {
  const std::vector<std::uint8_t> sent = Pattern(1500, 7);
  DriveSends(sent);
  ASSERT_EQ(port_.ReadPort(), 1023);
  EXPECT_EQ(BufferHead(port_, 1023), std::vector<std::uint8_t>(sent.begin(), sent.begin() + 1023));
  ASSERT_EQ(port_.ReadPort(), 477);
  std::vector<std::uint8_t> expected(sent.begin() + 1023, sent.end());
  expected.insert(expected.end(), sent.begin() + 477, sent.begin() + 1023);
  EXPECT_EQ(BufferHead(port_, 1023), expected);
  EXPECT_EQ(port_.ReadPort(), 0);
}

TEST_F(OpenPortTest, LongWriteIsHandedOverWhole) {
  const std::vector<std::uint8_t> sent = Pattern(200000, 3);
  std::vector<std::uint8_t> received;
  std::thread drive([&] { received = pty_.Receive(sent.size(), std::chrono::seconds(30)); });
  const int result = port_.WritePort(sent.data(), static_cast<int>(sent.size()));
  drive.join();
  EXPECT_NE(result, 0);
  EXPECT_EQ(received, sent);
}

TEST_F(OpenPortTest, WriteOfNothingSucceedsAndBadArgumentsFail) {
  const std::uint8_t byte = 0x55;
  EXPECT_NE(port_.WritePort(&byte, 0), 0);
  EXPECT_NE(port_.WritePort(nullptr, 0), 0);
  EXPECT_EQ(port_.WritePort(nullptr, 5), 0);
  EXPECT_EQ(port_.WritePort(&byte, -1), 0);
  EXPECT_TRUE(pty_.ReceiveAvailable().empty());
}

TEST_F(OpenPortTest, PurgeDropsUnreadBytes) {
  DriveSends(Pattern(40, 0));
  EXPECT_NE(port_.PurgePort(), 0);
  EXPECT_EQ(port_.ReadPort(), 0);
  DriveSends({0x03});
  EXPECT_EQ(port_.ReadPort(), 1);
}

// What the drive sent before the port was opened is dropped by the open's purge.
TEST(PortOpen, BytesSentBeforeOpenNeverReachARead) {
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
