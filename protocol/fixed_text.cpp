#include "protocol/fixed_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vfd {

namespace {

// Significant digits kept before any rounding to the requested precision.
constexpr int kMaxDigits = 18;

// A value as decimal digits: 0.d1d2d3... times 10^exponent. No digits means zero.
struct Decimal {
  std::string digits;
  int exponent = 0;
  bool negative = false;
};

// The magnitude correctly rounded (ties to even) to 18 significant digits.
Decimal ToEighteenDigits(long double value) {
  Decimal d;
  if (value == 0) return d;
  d.negative = std::signbit(value);
  char text[64];
  // "d.ddddddddddddddddde+x": exact, as the C library converts long double.
  std::snprintf(text, sizeof text, "%.*Le", kMaxDigits - 1, std::fabs(value));
  for (const char* p = text; *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  d.exponent = std::atoi(std::strchr(text, 'e') + 1) + 1;
  return d;
}

// Rounds to `count` leading digits, a 5 or more in the next digit rounding away from zero,
// and drops trailing zeros. Rounding to nothing leaves zero, which has no sign.
void RoundTo(Decimal& d, int count) {
  if (count < 0) {
    d = Decimal{};
    return;
  }
  const auto n = static_cast<std::size_t>(count);
  if (n < d.digits.size()) {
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
  if (d.digits.empty()) d = Decimal{};
}

char DigitAt(const Decimal& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

// P significant digits, the separator after the first, "E", a sign, three or more digits.
std::string ExponentForm(const Decimal& d, int precision, std::string_view separator) {
  std::string out = d.negative ? "-" : "";
  out.push_back(DigitAt(d, 0));
  if (precision > 1) out.append(separator);
  for (int i = 1; i < precision; ++i) out.push_back(DigitAt(d, i));
  const int power = d.exponent - 1;
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%03d", power < 0 ? '-' : '+', std::abs(power));
  out.append(exponent);
  return out;
}

std::string FixedForm(const Decimal& d, int digits, std::string_view separator) {
  std::string out = d.negative ? "-" : "";
  if (d.exponent <= 0) out.push_back('0');
  for (int i = 0; i < d.exponent; ++i) out.push_back(DigitAt(d, i));
  if (digits > 0) out.append(separator);
  for (int i = 0; i < digits; ++i) out.push_back(DigitAt(d, d.exponent + i));
  return out;
}

}  // namespace

std::string FixedText(long double value, int precision, int digits, std::string_view separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  precision = std::clamp(precision, 1, kMaxDigits);
  digits = std::clamp(digits, 0, kMaxDigits);

  Decimal d = ToEighteenDigits(value);
  // Fewer digits than asked for when the decimals end before the precision does.
  RoundTo(d, std::min(d.exponent + digits, precision));
  if (d.exponent > precision) return ExponentForm(d, precision, separator);
  return FixedForm(d, digits, separator);
}

}  // namespace vfd
