#pragma once
// The request frame: the only message the panel sends to the drive.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/protocol/wire.h"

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

// What a request frame says, read back from its bytes: for a record that names each exchange
// by what went out, whoever sent it.
struct RequestFields {
  std::uint8_t address = 0;
  std::uint8_t parameter = 0;
  std::uint8_t command = 0;  // bit 7 analog setpoint; bit 6 digital on; bits 0..5 the number
  std::uint32_t value = 0;   // an analog setpoint's, 16 or 32 bits as sent

  bool IsAnalog() const { return (command & 0x80) != 0; }
  bool IsOn() const { return (command & 0x40) != 0; }
  int Number() const { return command & 0x3F; }
  bool IsIdlePoll() const { return command == 0; }
};

// The fields of a frame as BuildRequest lays them out (14, 18 or 22 bytes); nothing for bytes
// that are no such frame. The checksum is not examined: these are frames the panel built.
std::optional<RequestFields> ReadRequest(std::span<const std::uint8_t> frame);

}  // namespace vfd
