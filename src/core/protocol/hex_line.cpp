/*
 * Turns bytes into upper-case hex text, three characters per byte, through one shared appender.
 */
#include "core/protocol/hex_line.h"

namespace vfd {

namespace {
// Indexed by a nibble, 0..15.
constexpr char kDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& line, std::uint8_t b) {
  line.push_back(kDigits[b >> 4]);
  line.push_back(kDigits[b & 0x0F]);
  line.push_back(' ');
}
}  // namespace

std::string ByteToHex(std::uint8_t b) {
  std::string text;
  AppendHex(text, b);
  return text;
}

std::string HexLine(std::span<const std::uint8_t> bytes) {
  std::string line;
  line.reserve(bytes.size() * 3);
  for (std::uint8_t b : bytes) AppendHex(line, b);
  return line;
}

}  // namespace vfd
