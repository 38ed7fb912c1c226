#include "util/pty_settings.h"

#include <termios.h>

namespace vfd::testing {
namespace {

struct SpeedBaud {
  speed_t speed;
  int baud;
};

constexpr SpeedBaud kBauds[] = {
    {B1200, 1200},   {B2400, 2400},   {B4800, 4800},   {B9600, 9600},
    {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200},
};

struct SizeBits {
  tcflag_t size;
  int bits;
};

constexpr SizeBits kSizes[] = {{CS5, 5}, {CS6, 6}, {CS7, 7}, {CS8, 8}};

}  // namespace

LineSettings SettingsOf(int master) {
  termios t{};
  LineSettings line;
  if (tcgetattr(master, &t) != 0) return line;
  for (const SpeedBaud& entry : kBauds) {
    if (entry.speed == cfgetospeed(&t)) line.baud = entry.baud;
  }
  for (const SizeBits& entry : kSizes) {
    if (entry.size == (t.c_cflag & CSIZE)) line.dataBits = entry.bits;
  }
  line.parity = (t.c_cflag & PARENB) != 0;
  line.stopBits = (t.c_cflag & CSTOPB) != 0 ? 2 : 1;
  return line;
}

}  // namespace vfd::testing
