#pragma once
// Frames for the tests, built in one place: written as their hex text ("02 30 34 ..."), as
// the panel builds a request, or as the drive builds a reply.

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "core/protocol/reply_frame.h"
#include "core/protocol/request_frame.h"
#include "programs/sim/reply_frame.h"

namespace vfd {

// Names the refusal in test failures.
inline void PrintTo(ReplyCheck check, std::ostream* os) {
  constexpr const char* kNames[] = {"Accepted",      "NoStx",        "WrongLength",
                                    "WrongFunction", "WrongAddress", "BadParameter",
                                    "BadValue",      "NoEtx",        "Truncated"};
  *os << kNames[static_cast<int>(check)];
}

namespace testing {

using Bytes = std::vector<std::uint8_t>;

// "02 30 34" as the bytes it names; pairs of hex digits, blanks between them ignored.
inline Bytes Hex(std::string_view text) {
  Bytes bytes;
  int high = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
      high = -1;
    }
  }
  return bytes;
}

// A request as the panel builds it.
inline Bytes RequestBytes(std::uint8_t address, std::uint8_t parameter, std::int32_t kind,
                          std::int32_t number, std::uint32_t value) {
  const RequestFrame frame = BuildRequest(address, parameter, kind, number, value);
  return {frame.Bytes().begin(), frame.Bytes().end()};
}

// A reply as the drive sends it (the simulator's builder): STX, length 5, function 0x74,
// address, parameter, value, checksum (which the panel does not examine) and ETX.
inline Bytes ReplyBytes(std::uint8_t address, std::uint8_t parameter, std::uint16_t value) {
  const sim::ReplyFrame frame = sim::BuildReply(address, parameter, value);
  return {frame.begin(), frame.end()};
}

// The worked example: address 1, parameter 2 ("frekvencia"), value 500.
inline Bytes WorkedExample() {
  return Hex("02 30 35 37 34 30 31 30 32 30 31 3F 34 36 39 03");
}

}  // namespace testing
}  // namespace vfd
