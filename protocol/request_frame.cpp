#include "protocol/request_frame.h"

#include "protocol/hex_line.h"
#include "protocol/nibble.h"

namespace vfd {

std::size_t BuildRequest(std::uint8_t address, std::uint8_t parameter, std::int32_t kind,
                         std::int32_t number, std::uint32_t value,
                         std::span<std::uint8_t, kMaxRequestLength> out) {
  const auto low6 = static_cast<std::uint8_t>(number & 0x3F);
  std::uint8_t command;
  std::uint8_t length;
  int valueNibbles = 0;
  if (kind == kDigitalCommand) {
    command = static_cast<std::uint8_t>((value != 0 ? 0x40 : 0x00) | low6);
    length = 4;
  } else {
    command = static_cast<std::uint8_t>(0x80 | low6);
    // Only analog number 3 (the whole argument, not its low six bits) carries 32 bits.
    valueNibbles = number == 3 ? 8 : 4;
    length = static_cast<std::uint8_t>(4 + valueNibbles / 2);
  }

  std::size_t n = 0;
  auto put = [&](std::uint8_t b) { out[n++] = b; };
  auto putByte = [&](std::uint8_t b) {
    put(HighChar(b));
    put(LowChar(b));
  };
  put(kStx);
  putByte(length);
  putByte(0x54);  // function code: request
  putByte(address);
  putByte(parameter);
  putByte(command);
  for (int shift = (valueNibbles - 1) * 4; shift >= 0; shift -= 4) put(NibbleChar(value >> shift));

  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + out[i]);
  putByte(sum);
  put(kEtx);
  return n;
}

void RequestBuilder::SendRequest(std::int32_t kind, std::int32_t number, std::uint32_t value) {
  length_ = BuildRequest(state_.driveAddress, state_.parameterNumber, kind, number, value,
                         std::span<std::uint8_t, kMaxRequestLength>(transmit_));
  HexLine(Frame(), sentLine_);
  // Logged before the write, and whether or not the write succeeds.
  AddLogLine(memo1_, sentLine_);
  port_.WritePort(transmit_.data(), static_cast<int>(length_));
}

}  // namespace vfd
