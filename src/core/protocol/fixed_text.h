#pragma once
// Numbers rendered with P significant digits and exactly D decimals, falling back to an
// exponent form when the integer part needs more than P digits. No C library formatting is
// involved, so the process locale (a comma locale makes "%e" print "5,0e+01") cannot leak in.

#include <cstdint>
#include <string>
#include <string_view>

namespace vfd {

// A decimal number as its digits: 0.d1d2d3... times 10^exponent. No digits means zero.
struct Decimal {
  std::string digits;
  int exponent = 0;
  bool negative = false;
};

// units times 10^-scale, exactly: {500, 1} is 50.0, {1035, 2} is 10.35.
Decimal ExactDecimal(std::int64_t units, int scale);

// The value rounded to P significant digits, a 5 or more in the next digit rounding away
// from zero, printed with exactly D decimals after the separator; a value that rounds to
// zero has no minus sign; when the integer part needs more than P digits: P digits, the
// separator after the first, "E", a sign and three or more digits ("1,00E+003").
std::string FixedText(const Decimal& value, int precision, int digits, std::string_view separator);

// A whole number in decimal digits, with a leading minus sign when negative.
std::string WholeText(std::int64_t value);

// e.g. FixedText(500, 1, 3, 1, ",") == "50,0"; FixedText(9995, 1, 3, 1, ".") == "1.00E+003".
std::string FixedText(std::int64_t units, int scale, int precision, int digits,
                      std::string_view separator);

}  // namespace vfd
