#pragma once
// Byte runs for the serial link's tests, on every platform.

#include <cstdint>
#include <vector>

#include "core/serial/ser_io.h"

namespace vfd::testing {

// count bytes counting up from first, wrapping at 256.
inline std::vector<std::uint8_t> Pattern(int count, int first) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) bytes[static_cast<std::size_t>(i)] = (first + i) & 0xFF;
  return bytes;
}

// The first count bytes of the port's receive buffer.
inline std::vector<std::uint8_t> BufferHead(const SerialPort& port, int count) {
  return {port.Buffer().begin(), port.Buffer().begin() + count};
}

}  // namespace vfd::testing
