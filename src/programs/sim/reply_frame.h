#pragma once
// The drive's answer: one 16-byte frame carrying a parameter number and its 16-bit value.

#include <array>
#include <cstdint>

#include "core/protocol/wire.h"

namespace vfd::sim {

using ReplyFrame = std::array<std::uint8_t, kReplyLength>;

// STX, length 5, function code 0x74, address, parameter, value (four nibble characters),
// checksum (the 8-bit sum of every byte before it) and ETX.
ReplyFrame BuildReply(std::uint8_t address, std::uint8_t parameter, std::uint16_t value);

}  // namespace vfd::sim
