#include "services/sequence/shown_text.h"

#include <algorithm>

#include <array>
#include <cstdint>

namespace vfd {
namespace {

// The well-formed UTF-8 sequences of more than one byte, by their first byte: how long, and
// the range of the second byte (what excludes the overlong forms and the surrogates).
struct Lead {
  std::uint8_t firstLow, firstHigh;
  std::size_t length;
  std::uint8_t secondLow, secondHigh;
};
constexpr std::array kLeads{
    Lead{0xC2, 0xDF, 2, 0x80, 0xBF}, Lead{0xE0, 0xE0, 3, 0xA0, 0xBF},
    Lead{0xE1, 0xEC, 3, 0x80, 0xBF}, Lead{0xED, 0xED, 3, 0x80, 0x9F},
    Lead{0xEE, 0xEF, 3, 0x80, 0xBF}, Lead{0xF0, 0xF0, 4, 0x90, 0xBF},
    Lead{0xF1, 0xF3, 4, 0x80, 0xBF}, Lead{0xF4, 0xF4, 4, 0x80, 0x8F},
};

bool InRange(std::uint8_t byte, std::uint8_t low, std::uint8_t high) {
  return byte >= low && byte <= high;
}

// The length of the printable character the text starts with; 0 when it starts with none.
std::size_t PrintableLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t first = byte(0);
  if (first < 0x80) return (first >= 0x20 && first != 0x7F) || first == '\t' ? 1 : 0;
  for (const Lead& lead : kLeads) {
    if (!InRange(first, lead.firstLow, lead.firstHigh)) continue;
    if (text.size() < lead.length || !InRange(byte(1), lead.secondLow, lead.secondHigh)) return 0;
    for (std::size_t i = 2; i < lead.length; ++i) {
      if (!InRange(byte(i), 0x80, 0xBF)) return 0;
    }
    // U+0080..U+009F: the C1 controls, which a terminal may act on.
    if (first == 0xC2 && byte(1) < 0xA0) return 0;
    return lead.length;
  }
  return 0;
}

}  // namespace

std::string ShownText(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    std::size_t length = PrintableLength(text);
    if (length > 0) {
      shown.append(text.substr(0, length));
    } else {
      const auto byte = static_cast<std::uint8_t>(text.front());
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0F];
      length = 1;
    }
    text.remove_prefix(length);
  }
  return shown;
}

std::optional<std::size_t> OffsetAfterShown(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++seen) {
    if (seen == count) return at;
    at += std::max<std::size_t>(PrintableLength(text.substr(at)), 1);
  }
  return std::nullopt;
}

std::string QuotedText(std::string_view text) {
  return "„" + ShownText(text) + "”";
}

}  // namespace vfd
