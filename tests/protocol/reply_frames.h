#pragma once
// Reply frames as the drive sends them, for the reply tests.

#include <cstdint>
#include <ostream>
#include <vector>

#include "protocol/nibble.h"
#include "protocol/reply_frame.h"

namespace vfd {

// Names the refusal in test failures.
inline void PrintTo(ReplyCheck check, std::ostream* os) {
  constexpr const char* kNames[] = {"Accepted",      "NoStx",        "WrongLength",
                                    "WrongFunction", "WrongAddress", "BadParameter",
                                    "BadValue",      "NoEtx",        "Truncated"};
  *os << kNames[static_cast<int>(check)];
}

namespace testing {

// STX, length 5, function 0x74, address, parameter, value, checksum (the 8-bit sum of the
// bytes before it, which the panel does not examine) and ETX.
inline std::vector<std::uint8_t> ReplyBytes(std::uint8_t address, std::uint8_t parameter,
                                            std::uint16_t value) {
  std::vector<std::uint8_t> frame{kStx,
                                  0x30,
                                  0x35,
                                  0x37,
                                  0x34,
                                  HighChar(address),
                                  LowChar(address),
                                  HighChar(parameter),
                                  LowChar(parameter),
                                  NibbleChar(value >> 12),
                                  NibbleChar(value >> 8),
                                  NibbleChar(value >> 4),
                                  NibbleChar(value)};
  std::uint8_t sum = 0;
  for (std::uint8_t b : frame) sum = static_cast<std::uint8_t>(sum + b);
  frame.push_back(HighChar(sum));
  frame.push_back(LowChar(sum));
  frame.push_back(kEtx);
  return frame;
}

// The worked example: address 1, parameter 2 ("frekvencia"), value 500.
inline std::vector<std::uint8_t> WorkedExample() {
  return {0x02, 0x30, 0x35, 0x37, 0x34, 0x30, 0x31, 0x30,
          0x32, 0x30, 0x31, 0x3F, 0x34, 0x36, 0x39, 0x03};
}

}  // namespace testing
}  // namespace vfd
