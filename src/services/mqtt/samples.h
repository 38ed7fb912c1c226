#pragma once
// What a tick hands the publisher: an accepted value, or an event of the link or the port.
// Small copies, so that the tick goes on at once; the payload is made on the publisher's
// thread.

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

#include "core/protocol/drive_type.h"

namespace vfd {

struct ValueSample {
  std::uint8_t address = 0;
  std::uint8_t parameter = 0;
  DriveType type = DriveType::kNbe;
  std::uint16_t raw = 0;
  std::string text;  // as the panel shows it
  std::chrono::system_clock::time_point time;
  bool operator==(const ValueSample&) const = default;
};

struct StatusSample {
  enum class Kind { kSilent, kAnswering, kPortChosen, kPortLost, kPortBack };
  Kind kind = Kind::kSilent;
  std::uint32_t missedTicks = 0;  // silent, answering
  std::string port;               // the port events
  std::chrono::milliseconds gap{0};
  std::chrono::system_clock::time_point time;
  bool operator==(const StatusSample&) const = default;
};

using Sample = std::variant<ValueSample, StatusSample>;

}  // namespace vfd
