/*
 * Converts integers to panel field text and back; parsing gives the caller's fallback for anything
 * but an optional sign and decimal digits.
 */
#include "engine/panel/conversions.h"

#include <charconv>

#include "core/protocol/fixed_text.h"

namespace vfd {

std::string IntToStr(std::int64_t value) {
  return WholeText(value);
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
  // from_chars takes a leading '-' but no '+'; allow both signs, nothing else.
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return fallback;
  std::int64_t magnitude = 0;
  // Parsed in 64 bits so "-2147483648" (magnitude 2147483648) still reaches the range check and
  // yields INT32_MIN; "12a" fails the end test.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (ec != std::errc() || end != digits.data() + digits.size()) return fallback;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return fallback;
  return static_cast<std::int32_t>(value);
}

}  // namespace vfd
