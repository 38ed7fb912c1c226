#pragma once
// The user's locale, as far as the panel shows numbers.

#include <string>

namespace vfd {

// The decimal separator of the user's locale ("," under a Hungarian one).
std::string LocaleDecimalSeparator();

}  // namespace vfd
