#pragma once
// The request frame: the only message the panel sends to the drive.

#include <array>
#include <cstdint>
#include <span>

#include "protocol/wire.h"

namespace vfd {

inline constexpr std::int32_t kDigitalCommand = 0;
inline constexpr std::int32_t kAnalogSetpoint = 0x80;

struct RequestFrame {
  std::array<std::uint8_t, kMaxRequestLength> bytes{};
  std::size_t length = 0;      // 14, 18 or 22; 0 before anything was built
  std::uint8_t address = 0;    // the drive it goes to
  std::uint8_t parameter = 0;  // the value the drive is to report in its answer

  std::span<const std::uint8_t> Bytes() const { return {bytes.data(), length}; }
};

// kind 0: digital command `number` switched on (value nonzero) or off; any other kind:
// analog setpoint `number` with `value` (32 bits for number 3, else its low 16 bits).
RequestFrame BuildRequest(std::uint8_t address, std::uint8_t parameter, std::int32_t kind,
                          std::int32_t number, std::uint32_t value);

}  // namespace vfd
