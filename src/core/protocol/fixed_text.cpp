/*
 * Renders fixed-point numbers as text by digit strings alone. ExactDecimal turns units and a scale
 * into digits and an exponent; FixedText rounds them with RoundTo to what both precision and
 * decimals allow, then prints through FixedForm, or ExponentForm when the integer part outgrows
 * the precision. DigitAt reads any digit past either end of the string as '0', so both forms pad
 * with zeros.
 */
#include "core/protocol/fixed_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace vfd {

namespace {

// Both precision (1..18) and decimals (0..18) are clamped to this.
constexpr int kMaxDigits = 18;

// Rounds to `count` leading digits, a 5 or more in the next digit rounding away from zero,
// and drops trailing zeros. Rounding to nothing leaves zero, which has no sign.
void RoundTo(Decimal& d, int count) {
  // A negative count means the value lies wholly below the last kept place: 0.006 with one decimal
  // gives count -1 and becomes zero.
  if (count < 0) {
    d = Decimal{};
    return;
  }
  const auto n = static_cast<std::size_t>(count);
  if (n < d.digits.size()) {
    // Only the first dropped digit decides the rounding.
    const bool up = d.digits[n] >= '5';
    d.digits.resize(n);
    if (up) {
      std::size_t i = n;
      while (i > 0 && d.digits[i - 1] == '9') --i;
      d.digits.resize(i);
      if (i == 0) {
        d.digits.push_back('1');  // all nines carried over: 0.999 becomes 0.1 times 10
        ++d.exponent;
      } else {
        ++d.digits[i - 1];
      }
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Also catches a count of 0 that did not round up, which leaves no digits.
  if (d.digits.empty()) d = Decimal{};
}

char DigitAt(const Decimal& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

void AppendDecimal(std::string& out, long long value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

std::string ExponentForm(const Decimal& d, int precision, std::string_view separator) {
  std::string out = d.negative ? "-" : "";
  out.push_back(DigitAt(d, 0));
  if (precision > 1) out.append(separator);
  for (int i = 1; i < precision; ++i) out.push_back(DigitAt(d, i));
  // 0.d1d2... times 10^e is d1.d2... times 10^(e-1).
  const int power = d.exponent - 1;
  out.append(power < 0 ? "E-" : "E+");
  const long long magnitude = std::llabs(power);
  if (magnitude < 100) out.append(magnitude < 10 ? "00" : "0");
  AppendDecimal(out, magnitude);
  return out;
}

std::string FixedForm(const Decimal& d, int digits, std::string_view separator) {
  std::string out = d.negative ? "-" : "";
  // An exponent of 0 or less means no integer digits: 0.1 prints a leading "0".
  if (d.exponent <= 0) out.push_back('0');
  for (int i = 0; i < d.exponent; ++i) out.push_back(DigitAt(d, i));
  if (digits > 0) out.append(separator);
  for (int i = 0; i < digits; ++i) out.push_back(DigitAt(d, d.exponent + i));
  return out;
}

}  // namespace

Decimal ExactDecimal(std::int64_t units, int scale) {
  Decimal d;
  if (units == 0) return d;
  d.negative = units < 0;
  // The magnitude as unsigned, so that the most negative value has one too.
  const std::uint64_t magnitude =
      d.negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, magnitude);
  d.digits.assign(text, result.ptr);
  d.exponent = static_cast<int>(d.digits.size()) - scale;
  while (d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string FixedText(const Decimal& value, int precision, int digits, std::string_view separator) {
  precision = std::clamp(precision, 1, kMaxDigits);
  digits = std::clamp(digits, 0, kMaxDigits);
  Decimal d = value;
  // Fewer digits than asked for when the decimals end before the precision does.
  RoundTo(d, std::min(d.exponent + digits, precision));
  if (d.exponent > precision) return ExponentForm(d, precision, separator);
  return FixedForm(d, digits, separator);
}

std::string WholeText(std::int64_t value) {
  std::string out;
  AppendDecimal(out, value);
  return out;
}

std::string FixedText(std::int64_t units, int scale, int precision, int digits,
                      std::string_view separator) {
  return FixedText(ExactDecimal(units, scale), precision, digits, separator);
}

}  // namespace vfd
