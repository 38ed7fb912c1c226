#pragma once
// The open-failure messages a port showed, in place of the message box.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "serial/ser_io.h"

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
    return [this](std::string_view text, std::string_view caption) {
      messages_.push_back({std::string(text), std::string(caption)});
    };
  }
  const std::vector<Message>& messages() const { return messages_; }

 private:
  std::vector<Message> messages_;
};

}  // namespace vfd::testing
