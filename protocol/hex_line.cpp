/*
 * Renders frame bytes as upper-case hex text, three characters per byte, and appends a line to a
 * log memo only when it differs from the memo's last line.
 */
#include "protocol/hex_line.h"

namespace vfd {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";
}

std::string ByteToHex(std::uint8_t b) {
  return {kDigits[b >> 4], kDigits[b & 0x0F], ' '};
}

void HexLine(std::span<const std::uint8_t> bytes, std::string& line) {
  line.clear();
  for (std::uint8_t b : bytes) {
    line.push_back(kDigits[b >> 4]);
    line.push_back(kDigits[b & 0x0F]);
    line.push_back(' ');
  }
}

void AddLogLine(Lines& memo, const std::string& line) {
  const int count = memo.Count();
  // An empty memo is compared against an empty string, so an empty line is never added to it.
  const std::string last = count > 0 ? memo.Strings(count - 1) : std::string();
  if (last != line) memo.Add(line);
}

}  // namespace vfd
