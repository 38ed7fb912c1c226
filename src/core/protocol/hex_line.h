#pragma once
// Hex lines of frames, as the two logs show them.

#include <cstdint>
#include <span>
#include <string>

namespace vfd {

// Three characters: the upper-case hex digits of b and a blank ("0A ").
std::string ByteToHex(std::uint8_t b);

// The hex line of bytes: three characters per byte, the last blank included.
std::string HexLine(std::span<const std::uint8_t> bytes);

}  // namespace vfd
