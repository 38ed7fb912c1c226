#pragma once
// Values that the poll cycle, the request builder and the reply decoder share across ticks.

#include <cstdint>

namespace vfd {

struct PollState {
  std::uint8_t driveAddress = 0;     // 1..16; 0 when no address is selected
  std::uint8_t parameterNumber = 0;  // reply parameter asked for; 255 when none is selected
  std::uint8_t rzaNumbering = 0;     // nonzero: commands are numbered for the RZA type
  // Counted modulo 2^32 so they never overflow; shown and subtracted as the panel needs.
  std::uint32_t tickCounter = 0;
  std::uint32_t replyCounter = 0;
};

}  // namespace vfd
