/*
 * Counts command bytes since the last data; any intake that carries data resets both the count and
 * the clock.
 */
#include "core/serial/commands_only.h"

namespace vfd::telnet {

bool CommandsOnly::Take(TimePoint now, std::size_t received, std::size_t data) {
  if (data > 0) {
    since_ = now;
    commands_ = 0;
    return false;
  }
  commands_ += received;
  return commands_ >= kCommandsOnlyBytes && now - since_ >= kCommandsOnlyTime;
}

}  // namespace vfd::telnet
