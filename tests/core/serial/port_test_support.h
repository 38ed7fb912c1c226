#pragma once
// A terminal left on a driver's usual cooked settings, for the POSIX back end's tests.

#include <termios.h>

#include "core/serial/message_log.h"

namespace vfd::testing {

// Puts the terminal behind a pty master into the state a freshly loaded driver (or an
// earlier program) may leave it in: line editing, echo, signals, CR/LF translation, XON/XOFF
// and hardware flow control, 7 bits with parity and two stop bits. Termios requests on the
// master act on the slave's settings. Returns false when the terminal refused them.
inline bool LeaveTerminalCooked(int master) {
  termios t{};
  if (tcgetattr(master, &t) != 0) return false;
  t.c_iflag = ICRNL | IXON | IXOFF | ISTRIP | INLCR | BRKINT;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS7 | PARENB | CSTOPB | CRTSCTS | CREAD | HUPCL;
  t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHONL | IEXTEN;
  t.c_cc[VINTR] = 0x03;
  t.c_cc[VQUIT] = 0x1C;
  t.c_cc[VERASE] = 0x7F;
  t.c_cc[VKILL] = 0x15;
  t.c_cc[VEOF] = 0x04;
  t.c_cc[VSTART] = 0x11;
  t.c_cc[VSTOP] = 0x13;
  t.c_cc[VSUSP] = 0x1A;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  return tcsetattr(master, TCSANOW, &t) == 0;
}

}  // namespace vfd::testing
