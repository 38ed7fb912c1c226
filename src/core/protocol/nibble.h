#pragma once
// Character coding of every frame field: a 4-bit value v travels as the byte 0x30 + v
// (so 10..15 are ':' ';' '<' '=' '>' '?', not hex digits).

#include <cstdint>

#include "core/protocol/wire.h"

namespace vfd {

constexpr std::uint8_t NibbleChar(unsigned value) {
  return static_cast<std::uint8_t>(0x30 | (value & 0x0F));
}

// A byte as it travels: two nibble characters, high nibble first.
constexpr std::uint8_t HighChar(std::uint8_t b) {
  return NibbleChar(b >> 4);
}
constexpr std::uint8_t LowChar(std::uint8_t b) {
  return NibbleChar(b);
}

}  // namespace vfd
