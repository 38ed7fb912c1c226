// Every request the panel can build is read back by the simulator as the same fields:
// address, parameter, command (on/off or analog number) and value, 16 or 32 bits.
// Input: address, parameter, kind, number, then four bytes of value.

#include <cstdint>
#include <cstdlib>

#include "core/protocol/request_frame.h"
#include "programs/sim/request_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const std::uint8_t address = data[0];
  const std::uint8_t parameter = data[1];
  const std::int32_t kind = data[2] & 1 ? vfd::kAnalogSetpoint : vfd::kDigitalCommand;
  const std::int32_t number = data[3];
  const std::uint32_t value = static_cast<std::uint32_t>(data[4]) << 24 |
                              static_cast<std::uint32_t>(data[5]) << 16 |
                              static_cast<std::uint32_t>(data[6]) << 8 | data[7];

  const vfd::RequestFrame frame = vfd::BuildRequest(address, parameter, kind, number, value);
  vfd::sim::RequestParser parser;
  const auto requests = parser.Feed(frame.Bytes());
  if (requests.size() != 1) std::abort();
  const vfd::sim::Request& r = requests.front();
  if (r.address != address || r.parameter != parameter) std::abort();
  if (r.Number() != static_cast<unsigned>(number & 0x3F)) std::abort();
  if (kind == vfd::kDigitalCommand) {
    if (r.IsAnalog() || r.IsOn() != (value != 0) || r.valueBits != 0) std::abort();
  } else {
    // Only analog number 3 itself carries 32 bits; the others their low 16.
    const bool wide = number == 3;
    if (!r.IsAnalog() || r.valueBits != (wide ? 32 : 16)) std::abort();
    if (r.value != (wide ? value : (value & 0xFFFF))) std::abort();
  }
  return 0;
}
