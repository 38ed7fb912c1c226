/*
 * Builds the panel's request frame and reads one back: STX, then length, function, address,
 * parameter and command as two characters each, an analog value as one character per nibble, two
 * checksum characters, and ETX.
 */
#include "core/protocol/request_frame.h"

#include "core/protocol/checksum.h"
#include "core/protocol/nibble.h"

namespace vfd {

RequestFrame BuildRequest(std::uint8_t address, std::uint8_t parameter, std::int32_t kind,
                          std::int32_t number, std::uint32_t value) {
  // Numbers above 63 wrap, since only six bits fit beside the command's two flag bits.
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
    // This counts the four byte fields plus the value's bytes; the frame is twice this plus six,
    // so 4 gives 14, 6 gives 18 and 8 gives 22.
    length = static_cast<std::uint8_t>(4 + valueNibbles / 2);
  }

  RequestFrame frame;
  frame.address = address;
  frame.parameter = parameter;
  // This aliases frame.length, so each put advances the length the frame reports.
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
  // The highest nibble goes first; a digital command has no value nibbles, so this loop is
  // skipped.
  for (int shift = (valueNibbles - 1) * 4; shift >= 0; shift -= 4) put(NibbleChar(value >> shift));

  putByte(FrameChecksum(std::span(frame.bytes.data(), n)));
  put(kEtx);
  return frame;
}

std::optional<RequestFields> ReadRequest(std::span<const std::uint8_t> frame) {
  if (frame.size() < 14 || frame.front() != kStx || frame.back() != kEtx) return std::nullopt;
  bool nibbles = true;
  const auto nibble = [&](std::size_t i) {
    if ((frame[i] & 0xF0) != 0x30) nibbles = false;
    return static_cast<unsigned>(frame[i] & 0x0F);
  };
  const auto byteAt = [&](std::size_t i) {
    return static_cast<std::uint8_t>(nibble(i) << 4 | nibble(i + 1));
  };
  const std::uint8_t length = byteAt(1);  // of the fields between it and the checksum
  if (byteAt(3) != kRequestFunction || frame.size() != 2 * std::size_t{length} + 6) {
    return std::nullopt;
  }
  RequestFields fields{.address = byteAt(5), .parameter = byteAt(7), .command = byteAt(9)};
  // Value characters run from index 11 up to the two checksum characters; a 14-byte frame has
  // none, so value stays 0.
  for (std::size_t i = 11; i + 3 < frame.size(); ++i) fields.value = fields.value << 4 | nibble(i);
  if (!nibbles) return std::nullopt;
  return fields;
}

}  // namespace vfd
