/*
 * Builds a request frame as ASCII characters: STX, then the length, function, address, parameter
 * and command bytes as two characters each, the value as hex-digit characters, a checksum over
 * everything put so far, and ETX.
 */
#include "protocol/request_frame.h"

#include "protocol/checksum.h"
#include "protocol/nibble.h"

namespace vfd {

RequestFrame BuildRequest(std::uint8_t address, std::uint8_t parameter, std::int32_t kind,
                          std::int32_t number, std::uint32_t value) {
  const auto low6 = static_cast<std::uint8_t>(number & 0x3F);
  std::uint8_t command;
  std::uint8_t length;
  int valueNibbles = 0;
  if (kind == kDigitalCommand) {
    // Bit 6 carries on or off and the low six bits the number; for example, digital number 5
    // switched on gives 0x45.
    command = static_cast<std::uint8_t>((value != 0 ? 0x40 : 0x00) | low6);
    length = 4;
  } else {
    command = static_cast<std::uint8_t>(0x80 | low6);
    // Only analog number 3 (the whole argument, not its low six bits) carries 32 bits.
    valueNibbles = number == 3 ? 8 : 4;
    // Frame lengths follow from this: 1 STX + 5×2 field characters + 2 checksum characters + 1 ETX
    // is 14 with no value, then 18 with 4 value nibbles and 22 with 8.
    length = static_cast<std::uint8_t>(4 + valueNibbles / 2);
  }

  RequestFrame frame;
  frame.address = address;
  frame.parameter = parameter;
  std::size_t& n = frame.length;
  auto put = [&](std::uint8_t b) { frame.bytes[n++] = b; };
  auto putByte = [&](std::uint8_t b) {
    put(HighChar(b));
    put(LowChar(b));
  };
  put(kStx);
  putByte(length);
  putByte(kRequestFunction);
  putByte(address);
  putByte(parameter);
  putByte(command);
  // Most significant nibble first: with 4 nibbles, value 0x1234 gives the characters for 1, 2, 3,
  // 4, and bits above the 16th are not sent; with no nibbles the loop is skipped.
  for (int shift = (valueNibbles - 1) * 4; shift >= 0; shift -= 4) put(NibbleChar(value >> shift));

  // The checksum covers STX and every character before it, but not ETX.
  putByte(FrameChecksum(std::span(frame.bytes.data(), n)));
  put(kEtx);
  return frame;
}

}  // namespace vfd
