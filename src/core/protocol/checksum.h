#pragma once
// The checksum both kinds of frame carry before their ETX: the 8-bit sum of every byte from
// the STX up to it, sent as a nibble pair.

#include <cstdint>
#include <span>

namespace vfd {

constexpr std::uint8_t FrameChecksum(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
  return sum;
}

}  // namespace vfd
