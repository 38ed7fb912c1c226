#pragma once
// The open-failure messages a port showed, in place of the message box.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/serial/ser_io.h"

namespace vfd::testing {

struct Message {
  std::string text;
  std::string caption;
  bool operator==(const Message&) const = default;
};

// How a test failure shows a message.
inline void PrintTo(const Message& message, std::ostream* out) {
  *out << '"' << message.caption << ": " << message.text << '"';
}

class MessageLog {
 public:
  PortMessageHook Hook() {
    return [this](const OpenFailure& failure) {
      messages_.push_back({std::string(failure.text), std::string(failure.caption)});
      failures_.push_back(failure);
    };
  }
  const std::vector<Message>& messages() const { return messages_; }
  // The same, whole: with the device and the cause.
  const std::vector<OpenFailure>& failures() const { return failures_; }

 private:
  std::vector<Message> messages_;
  std::vector<OpenFailure> failures_;
};

// After a failed open: one message, and later ticks neither read, write nor show anything.
inline void ExpectOneMessageThenNothing(SerialPort& port, const MessageLog& log, const char* text) {
  EXPECT_EQ(log.messages(), (std::vector<Message>{{text, "Error"}}));
  EXPECT_FALSE(port.IsOpen());
  const std::uint8_t frame[] = {0x02, 0x30, 0x03};
  for (int tick = 0; tick < 3; ++tick) {
    EXPECT_EQ(port.ReadPort(), 0);
    EXPECT_EQ(port.WritePort(frame, 3), 0);
    EXPECT_EQ(port.PurgePort(), 0);
  }
  EXPECT_EQ(port.Buffer(), SerialPort::ReceiveBuffer{});
  EXPECT_EQ(log.messages().size(), 1u);
}

}  // namespace vfd::testing
