#pragma once
// How long one write may hold the caller (the window's thread): what the line needs to send
// the bytes already queued and those of this write at the port's speed, plus a margin.
// A line that drains never runs into it; one that has stopped draining (a stalled adapter, a
// far end that reads no more) costs each write this much and no more.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "core/serial/line.h"

namespace vfd {

// For the driver to start sending and an adapter to pass the bytes on (USB adapters hand
// them over in frames of up to 16 ms), on a machine under load.
inline constexpr std::chrono::milliseconds kWriteMargin{100};

// `bytes`: queued plus to be written; a speed the link does not know leaves the margin alone.
constexpr std::chrono::milliseconds WriteLimit(std::int64_t bytes, int baud) {
  if (bytes <= 0 || baud <= 0) return kWriteMargin;
  // Far beyond any write of ours; more would overflow the line's time in nanoseconds.
  constexpr std::int64_t kMostBytes = std::int64_t{1} << 29;
  const auto line = WireTime(static_cast<std::size_t>(std::min(bytes, kMostBytes)), baud);
  return std::chrono::ceil<std::chrono::milliseconds>(line) + kWriteMargin;
}

}  // namespace vfd
