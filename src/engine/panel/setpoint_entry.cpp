#include "engine/panel/setpoint_entry.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "core/protocol/fixed_text.h"
#include "engine/panel/form_description.h"
#include "engine/panel/poll_cycle.h"
#include "engine/panel/setpoint_kinds.h"

namespace vfd {

namespace {

// Beyond any kind's range, so that a long row of digits is out of range, not an overflow.
constexpr int kMaxIntegerDigits = 9;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The text as a count of 10^-decimals, rounded half away from zero; nothing when it is no
// number: an optional sign, digits, and at most one separator (the locale's or a point).
std::optional<std::int64_t> ScaledNumber(std::string_view text, int decimals,
                                         std::string_view separator) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t whole = 0;
  int integerDigits = 0;
  while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
    if (++integerDigits <= kMaxIntegerDigits) whole = whole * 10 + (text.front() - '0');
    text.remove_prefix(1);
  }
  if (integerDigits > kMaxIntegerDigits) whole = 10 * whole;  // surely out of range
  std::int64_t fraction = 0;
  int fractionDigits = 0;
  bool roundUp = false;
  if (!text.empty()) {
    if (text.front() == '.') {
      text.remove_prefix(1);
    } else if (!separator.empty() && text.starts_with(separator)) {
      text.remove_prefix(separator.size());
    } else {
      return std::nullopt;
    }
    for (const char c : text) {
      if (c < '0' || c > '9') return std::nullopt;
      if (fractionDigits < decimals) {
        fraction = fraction * 10 + (c - '0');
      } else if (fractionDigits == decimals) {
        roundUp = c >= '5';
      }
      ++fractionDigits;
    }
  }
  if (integerDigits == 0 && fractionDigits == 0) return std::nullopt;
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  for (int i = fractionDigits; i < decimals; ++i) fraction *= 10;
  const std::int64_t magnitude = whole * scale + fraction + (roundUp ? 1 : 0);
  return negative ? -magnitude : magnitude;
}

std::int32_t SentValue(int kind, int position) {
  return MakeSetpoint(kind, position, ".").value;
}

std::string ValueText(int kind, std::int64_t value, std::string_view separator) {
  const int decimals = SetpointUnitOf(kind).decimals;
  if (decimals == 0) return WholeText(value);
  // Enough significant digits for every value of the slider: never the exponent form.
  constexpr int kAllDigits = 12;
  return FixedText(value, decimals, kAllDigits, decimals, separator);
}

std::string WithUnit(int kind, std::string text) {
  const std::string_view unit = SetpointUnitOf(kind).unit;
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

}  // namespace

std::string SetpointValueText(int kind, std::int64_t value, std::string_view separator) {
  return WithUnit(kind, ValueText(kind, value, separator));
}

std::string SetpointRangeText(int kind, std::string_view separator) {
  return WithUnit(kind, ValueText(kind, SentValue(kind, 0), separator) + " – " +
                            ValueText(kind, SentValue(kind, kTrackBarMax), separator));
}

std::string SetpointInputText(int kind, int position, std::string_view separator) {
  return ValueText(kind, SentValue(kind, position), separator);
}

Result<int> TypedSetpointPosition(int kind, std::string_view text, std::string_view separator) {
  const SetpointUnit& unit = SetpointUnitOf(kind);
  std::string_view number = Trimmed(text);
  if (!unit.unit.empty() && number.ends_with(unit.unit)) {
    number = Trimmed(number.substr(0, number.size() - unit.unit.size()));
  }
  const std::optional<std::int64_t> value = ScaledNumber(number, unit.decimals, separator);
  if (!value) {
    return Failure{"Nem szám: „" + std::string(Trimmed(text)) +
                   "”. Megadható: " + SetpointRangeText(kind, separator) + "."};
  }
  if (*value < SentValue(kind, 0) || *value > SentValue(kind, kTrackBarMax)) {
    return Failure{"A tartományon kívül: „" + std::string(Trimmed(text)) +
                   "”. Megadható: " + SetpointRangeText(kind, separator) + "."};
  }
  // Every kind's value grows with the position: the first position that reaches the value,
  // or the one before it when that comes nearer.
  int low = 0;
  int high = kTrackBarMax;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (SentValue(kind, middle) < *value) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low > 0 &&
      std::llabs(SentValue(kind, low - 1) - *value) < std::llabs(SentValue(kind, low) - *value)) {
    --low;
  }
  return low;
}

}  // namespace vfd
