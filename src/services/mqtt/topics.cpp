/*
 * Builds each topic by joining the prefix and the numbers with slashes; e.g. prefix drive-panel,
 * address 3, parameter 2 gives drive-panel/3/2.
 */
#include "services/mqtt/topics.h"

namespace vfd {

std::string ValueTopic(std::string_view prefix, std::uint8_t address, std::uint8_t parameter) {
  return std::string(prefix) + "/" + std::to_string(address) + "/" + std::to_string(parameter);
}

std::string StatusTopic(std::string_view prefix) {
  return std::string(prefix) + "/status";
}

}  // namespace vfd
