#pragma once
// The topics: PREFIX/<address>/<parameter> for each value, PREFIX/status for the link's
// events and the publisher's own state.

#include <cstdint>
#include <string>
#include <string_view>

namespace vfd {

std::string ValueTopic(std::string_view prefix, std::uint8_t address, std::uint8_t parameter);
std::string StatusTopic(std::string_view prefix);

}  // namespace vfd
