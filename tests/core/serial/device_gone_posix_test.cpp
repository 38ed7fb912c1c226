// A USB adapter pulled out, played by a pseudo-terminal whose far end is closed: the port
// finds its device gone at the next call, closes itself without a message, and opens again
// once a device is back at the name.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/serial/line.h"
#include "core/serial/message_log.h"
#include "core/serial/port_bytes.h"
#include "core/serial/ser_io.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

using testing::MessageLog;
using testing::Pattern;
using testing::PtyPair;

// Each call that can find the device gone, after the far end closed.
TEST(DeviceGone, AnyCallFindsTheDeviceGoneAndThePortClosesItself) {
  const std::vector<std::uint8_t> frame = Pattern(14, 0);
  const struct {
    const char* call;
    void (*make)(SerialPort&, const std::vector<std::uint8_t>&);
  } calls[] = {
      {"write", [](SerialPort& p, const auto& f) { p.WritePort(f.data(), int(f.size())); }},
      {"read", [](SerialPort& p, const auto&) { p.ReadPort(); }},
      {"wait", [](SerialPort& p, const auto&) { p.WaitReadable(10); }},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.call);
    MessageLog log;
    SerialPort port(log.Hook());
    std::optional<PtyPair> pty(std::in_place);
    ASSERT_EQ(port.OpenPort(pty->path().c_str(), kLineBaud), 1);
    pty.reset();
    c.make(port, frame);
    EXPECT_TRUE(port.Lost());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.ReadPort(), 0);
    EXPECT_EQ(port.WritePort(frame.data(), static_cast<int>(frame.size())), 0);
    EXPECT_TRUE(log.messages().empty());
  }
}

TEST(DeviceGone, AHealthyPortWithASilentDriveIsNotLost) {
  MessageLog log;
  SerialPort port(log.Hook());
  PtyPair pty;
  ASSERT_EQ(port.OpenPort(pty.path().c_str(), kLineBaud), 1);
  EXPECT_FALSE(port.WaitReadable(10));
  EXPECT_EQ(port.ReadPort(), 0);
  EXPECT_FALSE(port.Lost());
  EXPECT_TRUE(port.IsOpen());
}

TEST(DeviceGone, OpensQuietlyAgainOnceADeviceIsThere) {
  MessageLog log;
  SerialPort port(log.Hook());
  std::optional<PtyPair> pty(std::in_place);
  const std::string name = pty->path();
  ASSERT_EQ(port.OpenPort(name.c_str(), kLineBaud), 1);
  pty.reset();
  port.ReadPort();
  ASSERT_TRUE(port.Lost());
  EXPECT_EQ(port.OpenQuietly("/dev/does-not-exist-tty", kLineBaud), 0);
  ASSERT_TRUE(port.LastFailure().has_value());
  EXPECT_EQ(port.LastFailure()->cause, OpenCause::kNoSuchDevice);
  PtyPair back;
  EXPECT_EQ(port.OpenQuietly(back.path().c_str(), kLineBaud), 1);
  EXPECT_FALSE(port.Lost());
  EXPECT_FALSE(port.LastFailure().has_value());
  EXPECT_TRUE(log.messages().empty());
}

}  // namespace
}  // namespace vfd
