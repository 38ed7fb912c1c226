#pragma once
// The line the drive hangs on: its one speed, and how long bytes take on it.

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace vfd {

// 38400 baud, 8 data bits, no parity, one stop bit: what every drive on the line speaks.
inline constexpr int kLineBaud = 38400;

// A byte on the line: start bit, eight data bits, stop bit.
inline constexpr int kBitsPerByte = 10;

// How long `bytes` bytes take on the line at `baud` bits per second.
constexpr std::chrono::nanoseconds WireTime(std::size_t bytes, int baud = kLineBaud) {
  return std::chrono::nanoseconds(static_cast<std::int64_t>(bytes) * kBitsPerByte * 1'000'000'000 /
                                  baud);
}

// The whole milliseconds left until `deadline`, rounded up; 0 or less once it has passed.
inline std::int64_t MillisecondsUntil(
    std::chrono::steady_clock::time_point deadline,
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now()) {
  return std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
}

}  // namespace vfd
