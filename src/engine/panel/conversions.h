#pragma once
// Integer <-> text as the panel's fields need it.

#include <cstdint>
#include <string>
#include <string_view>

namespace vfd {

std::string IntToStr(std::int64_t value);
// An optional sign and decimal digits within the signed 32-bit range; else fallback.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

}  // namespace vfd
