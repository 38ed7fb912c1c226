#pragma once
// Request frames as the panel sends them, for feeding the simulator in tests.

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "programs/sim/request.h"
#include "util/frames.h"

namespace vfd::sim {

// Readable requests in test failure messages.
inline void PrintTo(const Request& request, std::ostream* out) {
  *out << DescribeRequest(request);
}

}  // namespace vfd::sim

namespace vfd::sim::testing {

using Bytes = std::vector<std::uint8_t>;
using vfd::testing::RequestBytes;

inline Bytes Digital(unsigned number, bool on, std::uint8_t address = 1,
                     std::uint8_t parameter = 2) {
  return RequestBytes(address, parameter, kDigitalCommand, static_cast<std::int32_t>(number),
                      on ? 1 : 0);
}

inline Bytes Analog(unsigned number, std::uint32_t value, std::uint8_t address = 1,
                    std::uint8_t parameter = 2) {
  return RequestBytes(address, parameter, kAnalogSetpoint, static_cast<std::int32_t>(number),
                      value);
}

inline Bytes Idle(std::uint8_t address = 1, std::uint8_t parameter = 2) {
  return Digital(0, false, address, parameter);
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The reply value carried by a reply frame (offsets 9..12).
template <typename Frame>
std::uint16_t ReplyValue(const Frame& f) {
  return static_cast<std::uint16_t>(((f[9] & 0x0F) << 12) | ((f[10] & 0x0F) << 8) |
                                    ((f[11] & 0x0F) << 4) | (f[12] & 0x0F));
}

}  // namespace vfd::sim::testing
