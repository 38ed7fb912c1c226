#pragma once
// Reply frames as the drive sends them, for the reply tests.

#include <cstdint>
#include <ostream>
#include <vector>

#include "protocol/reply_frame.h"
#include "sim/reply_frame.h"

namespace vfd {

// Names the refusal in test failures.
inline void PrintTo(ReplyCheck check, std::ostream* os) {
  constexpr const char* kNames[] = {"Accepted",      "NoStx",        "WrongLength",
                                    "WrongFunction", "WrongAddress", "BadParameter",
                                    "BadValue",      "NoEtx",        "Truncated"};
  *os << kNames[static_cast<int>(check)];
}

namespace testing {

// A reply as the drive sends it (the simulator's builder): STX, length 5, function 0x74,
// address, parameter, value, checksum (which the panel does not examine) and ETX.
inline std::vector<std::uint8_t> ReplyBytes(std::uint8_t address, std::uint8_t parameter,
                                            std::uint16_t value) {
  const sim::ReplyFrame frame = sim::BuildReply(address, parameter, value);
  return {frame.begin(), frame.end()};
}

// The worked example: address 1, parameter 2 ("frekvencia"), value 500.
inline std::vector<std::uint8_t> WorkedExample() {
  return {0x02, 0x30, 0x35, 0x37, 0x34, 0x30, 0x31, 0x30,
          0x32, 0x30, 0x31, 0x3F, 0x34, 0x36, 0x39, 0x03};
}

}  // namespace testing
}  // namespace vfd
