#pragma once
// Numbers rendered with P significant digits and exactly D decimals, falling back to an
// exponent form when the integer part needs more than P digits.

#include <string>
#include <string_view>

namespace vfd {

// e.g. FixedText(50, 3, 1, ",") == "50,0"; FixedText(999.5L, 3, 1, ".") == "1.00E+003".
std::string FixedText(long double value, int precision, int digits, std::string_view separator);

}  // namespace vfd
