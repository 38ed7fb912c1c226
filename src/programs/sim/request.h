#pragma once
// A request frame as the drive reads it, decoded.

#include <cstdint>
#include <string>

namespace vfd::sim {

struct Request {
  std::uint8_t address = 0;
  std::uint8_t parameter = 0;  // the value the panel wants back in the reply
  std::uint8_t command = 0;    // bit 7 analog setpoint; bit 6 digital on; bits 0..5 the number
  std::uint32_t value = 0;     // analog setpoint only
  int valueBits = 0;           // 0 (digital), 16 or 32

  bool IsAnalog() const { return (command & 0x80) != 0; }
  bool IsOn() const { return (command & 0x40) != 0; }
  unsigned Number() const { return command & 0x3Fu; }
  bool IsIdlePoll() const { return command == 0; }
  // The 32-bit value read as two's complement (the position setpoint is signed).
  std::int32_t SignedValue() const { return static_cast<std::int32_t>(value); }

  friend bool operator==(const Request&, const Request&) = default;
};

// One line for logs and test messages, e.g. "adr 1 par 2 digital 8 on".
std::string DescribeRequest(const Request& request);

}  // namespace vfd::sim
