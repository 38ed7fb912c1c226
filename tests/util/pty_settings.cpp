/*
 * Reads a pty master's termios into LineSettings: the output speed through TermiosBaud, the data
 * bits by matching CSIZE in kSizes, parity as on or off, and one or two stop bits. A failed
 * tcgetattr gives the defaults.
 */
#include "util/pty_settings.h"

#include <termios.h>

#include "core/serial/termios_speed.h"

namespace vfd::testing {
namespace {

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
  line.baud = TermiosBaud(cfgetospeed(&t));
  for (const SizeBits& entry : kSizes) {
    if (entry.size == (t.c_cflag & CSIZE)) line.dataBits = entry.bits;
  }
  line.parity = (t.c_cflag & PARENB) != 0;
  line.stopBits = (t.c_cflag & CSTOPB) != 0 ? 2 : 1;
  return line;
}

}  // namespace vfd::testing
