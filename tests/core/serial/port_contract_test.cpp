// The contract of the serial link, the same for every back end: the test is the drive at the
// far end of a cable (a pseudo-terminal; under Wine one mapped as COM1).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "core/serial/message_log.h"
#include "core/serial/port_bytes.h"
#include "core/serial/ser_io.h"
#include "core/serial/write_limit.h"
#include "util/cable.h"

namespace vfd {
namespace {

using testing::Cable;
using testing::ExpectOneMessageThenNothing;
using testing::LineSettings;
using testing::Message;
using testing::MessageLog;

using testing::BufferHead;
using testing::Pattern;

class OpenPortTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(port_.OpenPort(cable_.PortName().c_str(), 38400), 1); }
  void TearDown() override { EXPECT_TRUE(log_.messages().empty()); }

  // Sends bytes as the drive and waits until the port can read them all.
  void DriveSends(const std::vector<std::uint8_t>& bytes) {
    cable_.Send(bytes);
    ASSERT_TRUE(cable_.WaitQueuedOnPort(static_cast<int>(bytes.size())));
  }

  Cable cable_;
  MessageLog log_;
  SerialPort port_{log_.Hook()};
};

TEST_F(OpenPortTest, LineRunsAtTheGivenSpeedWith8N1) {
  EXPECT_EQ(cable_.Settings(), (LineSettings{38400, 8, false, 1}));
}

// Frame bytes that a terminal would act on: ETX (interrupt), CR, LF, XON, XOFF, ...
TEST_F(OpenPortTest, EveryByteValueArrivesUnaltered) {
  const std::vector<std::uint8_t> all = Pattern(256, 0);
  DriveSends(all);
  ASSERT_EQ(port_.ReadPort(), 256);
  EXPECT_EQ(BufferHead(port_, 256), all);
  EXPECT_TRUE(cable_.ReceiveAvailable().empty()) << "the port echoed what it received";
}

TEST_F(OpenPortTest, EveryByteValueLeavesUnaltered) {
  const std::vector<std::uint8_t> all = Pattern(256, 0);
  ASSERT_NE(port_.WritePort(all.data(), 256), 0);
  EXPECT_EQ(cable_.Receive(256), all);
  EXPECT_TRUE(cable_.ReceiveAvailable().empty()) << "the port added bytes";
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
  std::thread drive([&] { received = cable_.Receive(sent.size(), std::chrono::seconds(30)); });
  const int result = port_.WritePort(sent.data(), static_cast<int>(sent.size()));
  drive.join();
  EXPECT_NE(result, 0);
  EXPECT_EQ(received, sent);
}

constexpr int kFrameLength = 14;
using Frame = std::vector<std::uint8_t>;

// Frame number n: STX, n in four hex digits, filler, ETX; each one tells itself apart.
Frame Numbered(int n) {
  Frame frame(kFrameLength, 0x30);
  frame.front() = 0x02;
  frame.back() = 0x03;
  for (int digit = 0; digit < 4; ++digit) {
    frame[static_cast<std::size_t>(1 + digit)] = "0123456789ABCDEF"[(n >> (12 - 4 * digit)) & 0xF];
  }
  return frame;
}

// The frame numbers in a stream of whole frames; -1 for a piece that is no whole frame.
std::vector<int> FrameNumbers(const std::vector<std::uint8_t>& stream) {
  std::vector<int> numbers;
  for (std::size_t at = 0; at < stream.size(); at += kFrameLength) {
    const Frame piece(
        stream.begin() + static_cast<std::ptrdiff_t>(at),
        stream.begin() + static_cast<std::ptrdiff_t>(std::min(at + kFrameLength, stream.size())));
    int n = 0;
    for (std::size_t digit = 1; digit <= 4 && digit < piece.size(); ++digit) {
      const char c = static_cast<char>(piece[digit]);
      n = n * 16 + (c >= 'A' ? c - 'A' + 10 : c - '0');
    }
    numbers.push_back(piece == Numbered(n) ? n : -1);
  }
  return numbers;
}

// The drive stops reading. Once the line holds all it can, a write waits no longer than its
// limit, returns 0 and leaves no half frame on the line; when the drive reads again, what it
// gets is whole frames, and each later write goes out at once, one frame for one write.
TEST_F(OpenPortTest, WriteToADriveThatStopsReadingGivesUpInTimeAndResumes) {
  constexpr int kMostFrames = 100000;  // far more than a driver queues (a pty some 16 KiB)
  std::vector<int> accepted;
  int next = 0;
  while (next < kMostFrames && port_.WritePort(Numbered(next).data(), kFrameLength) != 0) {
    accepted.push_back(next++);
  }
  ASSERT_LT(next, kMostFrames) << "the line never filled";
  ASSERT_FALSE(accepted.empty());
  const int cut = next++;  // the driver may have taken a head of it

  // The ceiling only catches a write that hangs; the figure that counts is the limit.
  const auto limit = WriteLimit(kFrameLength, 38400);
  for (int stalled = 0; stalled < 3; ++stalled) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port_.WritePort(Numbered(next++).data(), kFrameLength), 0);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, kWriteMargin) << "gave up without waiting for room";
    EXPECT_LT(took, limit + std::chrono::seconds(2)) << "did not give up at its limit";
  }

  // The drive reads again; the first write after that goes out behind the rest of the cut one.
  std::vector<std::uint8_t> stream =
      cable_.Receive(accepted.size() * kFrameLength, std::chrono::seconds(10));
  const int resumed = next++;
  ASSERT_NE(port_.WritePort(Numbered(resumed).data(), kFrameLength), 0);
  const auto endsWithResumed = [&] {
    return stream.size() % kFrameLength == 0 && !stream.empty() &&
           Frame(stream.end() - kFrameLength, stream.end()) == Numbered(resumed);
  };
  while (!endsWithResumed()) {
    const std::vector<std::uint8_t> more =
        cable_.Receive(kFrameLength - stream.size() % kFrameLength);
    if (more.empty()) break;
    stream.insert(stream.end(), more.begin(), more.end());
  }
  std::vector<int> expected = accepted;
  if (stream.size() == (accepted.size() + 2) * kFrameLength) expected.push_back(cut);
  expected.push_back(resumed);
  EXPECT_EQ(FrameNumbers(stream), expected)
      << "not every frame whole and in order: " << stream.size() << " bytes";

  for (int more = 0; more < 3; ++more) {
    ASSERT_NE(port_.WritePort(Numbered(next).data(), kFrameLength), 0);
    EXPECT_EQ(cable_.Receive(kFrameLength), Numbered(next));
    ++next;
  }
  EXPECT_TRUE(cable_.ReceiveAvailable().empty());
}

TEST_F(OpenPortTest, WriteOfNothingSucceedsAndBadArgumentsFail) {
  const std::uint8_t byte = 0x55;
  EXPECT_NE(port_.WritePort(&byte, 0), 0);
  EXPECT_NE(port_.WritePort(nullptr, 0), 0);
  EXPECT_EQ(port_.WritePort(nullptr, 5), 0);
  EXPECT_EQ(port_.WritePort(&byte, -1), 0);
  EXPECT_TRUE(cable_.ReceiveAvailable().empty());
}

TEST_F(OpenPortTest, PurgeDropsUnreadBytes) {
  DriveSends(Pattern(40, 0));
  EXPECT_NE(port_.PurgePort(), 0);
  EXPECT_EQ(port_.ReadPort(), 0);
  DriveSends({0x03});
  EXPECT_EQ(port_.ReadPort(), 1);
}

TEST_F(OpenPortTest, WaitReadableReturnsWhenBytesWaitAndLeavesThemToTheRead) {
  EXPECT_FALSE(port_.WaitReadable(20)) << "nothing was sent";
  DriveSends({0x02, 0x30});
  EXPECT_TRUE(port_.WaitReadable(0));
  EXPECT_TRUE(port_.WaitReadable(0)) << "a second look finds them still there";
  DriveSends({0x31});
  EXPECT_EQ(port_.ReadPort(), 3);
  EXPECT_EQ(BufferHead(port_, 3), (std::vector<std::uint8_t>{0x02, 0x30, 0x31}));
  EXPECT_EQ(port_.ReadPort(), 0);
  // A purge drops what a wait has seen too.
  DriveSends({0x02});
  EXPECT_TRUE(port_.WaitReadable(0));
  EXPECT_NE(port_.PurgePort(), 0);
  EXPECT_EQ(port_.ReadPort(), 0);
  // Bytes that come while it waits end the wait.
  std::thread drive([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cable_.Send({0x35});
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(port_.WaitReadable(10000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  drive.join();
  EXPECT_EQ(port_.ReadPort(), 1);
  EXPECT_EQ(port_.Buffer()[0], 0x35);
}

// What the drive sent before the port was opened is dropped by the open's purge.
TEST(PortOpen, BytesSentBeforeOpenNeverReachARead) {
  Cable cable;
  cable.Send({0x02, 0x31, 0x32, 0x33, 0x03});
  ASSERT_TRUE(cable.WaitQueuedOnPort(5));
  MessageLog log;
  SerialPort port(log.Hook());
  ASSERT_EQ(port.OpenPort(cable.PortName().c_str(), 38400), 1);
  EXPECT_EQ(port.ReadPort(), 0);
  cable.Send({0x7E});
  ASSERT_TRUE(cable.WaitQueuedOnPort(1));
  EXPECT_EQ(port.ReadPort(), 1);
  EXPECT_EQ(port.Buffer()[0], 0x7E);
  EXPECT_TRUE(log.messages().empty());
}

TEST(PortOpen, ClosedPortCanBeOpenedAgain) {
  Cable cable;
  MessageLog log;
  auto first = std::make_unique<SerialPort>(log.Hook());
  ASSERT_EQ(first->OpenPort(cable.PortName().c_str(), 38400), 1);
  first.reset();
  SerialPort second(log.Hook());
  EXPECT_EQ(second.OpenPort(cable.PortName().c_str(), 38400), 1);
  EXPECT_TRUE(log.messages().empty());
}

TEST(PortOpen, MissingPortIsNotFound) {
  MessageLog log;
  SerialPort port(log.Hook());
  EXPECT_EQ(port.OpenPort(Cable::MissingPortName().c_str(), 38400), 0);
  ExpectOneMessageThenNothing(port, log, "ERROR_FILE_NOT_FOUND");
}

TEST(PortOpen, NullNameIsNotFound) {
  MessageLog log;
  SerialPort port(log.Hook());
  EXPECT_EQ(port.OpenPort(nullptr, 38400), 0);
  ExpectOneMessageThenNothing(port, log, "ERROR_FILE_NOT_FOUND");
}

// A name that opens but takes no settings fails in reading them, and the port is closed
// again: a second open gets as far as the first instead of finding the port in use.
TEST(PortOpen, FailedSettingsStepClosesThePortAgain) {
  Cable cable(Cable::End::kRegularFile);
  MessageLog log;
  SerialPort port(log.Hook());
  EXPECT_EQ(port.OpenPort(cable.PortName().c_str(), 38400), 0);
  ExpectOneMessageThenNothing(port, log, "GetCommState_ERROR");

  MessageLog secondLog;
  SerialPort second(secondLog.Hook());
  EXPECT_EQ(second.OpenPort(cable.PortName().c_str(), 38400), 0);
  EXPECT_EQ(secondLog.messages(), (std::vector<Message>{{"GetCommState_ERROR", "Error"}}));
}

// The main window can be destroyed before the first tick opened the port.
TEST(PortOpen, NeverOpenedPortDoesNothingAndShowsNothing) {
  MessageLog log;
  SerialPort port(log.Hook());
  const std::uint8_t byte = 0x02;
  EXPECT_EQ(port.PurgePort(), 0);
  EXPECT_EQ(port.ReadPort(), 0);
  EXPECT_EQ(port.WritePort(&byte, 1), 0);
  EXPECT_FALSE(port.WaitReadable(10));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_TRUE(log.messages().empty());
}

}  // namespace
}  // namespace vfd
