#pragma once
// The termios speed constants and the baud rates they stand for, for the POSIX files that set
// a terminal's speed (the port's back end, the simulated drive's end of a pseudo-terminal).

#include <termios.h>

#include <algorithm>
#include <array>
#include <optional>

namespace vfd {

struct BaudSpeed {
  int baud;
  speed_t speed;
};

inline constexpr std::array<BaudSpeed, 18> kTermiosSpeeds{{
    {50, B50},
    {75, B75},
    {110, B110},
    {134, B134},
    {150, B150},
    {200, B200},
    {300, B300},
    {600, B600},
    {1200, B1200},
    {1800, B1800},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
}};

// None when the platform has no constant for this speed.
inline std::optional<speed_t> TermiosSpeed(int baud) {
  const auto found = std::ranges::find(kTermiosSpeeds, baud, &BaudSpeed::baud);
  if (found == kTermiosSpeeds.end()) return std::nullopt;
  return found->speed;
}

// 0 when the constant stands for none of these speeds.
inline int TermiosBaud(speed_t speed) {
  const auto found = std::ranges::find(kTermiosSpeeds, speed, &BaudSpeed::speed);
  return found == kTermiosSpeeds.end() ? 0 : found->baud;
}

}  // namespace vfd
