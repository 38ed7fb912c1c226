// The serial link's device calls over POSIX termios.
//
// Port names: "COMn" (any case) is /dev/ttyS(n-1); a name that starts with '/' is a device
// path used as is; a name without '/' is a device in /dev ("ttyUSB0"); anything else fails
// like a missing device.
//
// A failure after the device was opened (no terminal, a speed the port cannot take, exclusive
// use refused) closes it again: a half-configured tty would pass bytes through the line
// discipline's translations, which the protocol cannot live with.
//
// The line is made raw (no flow control, no translation): the caller checks exact bytes.

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#if __has_include(<linux/serial.h>)
#include <linux/serial.h>
#endif

#include "core/serial/line.h"
#include "core/serial/open_error_text.h"
#include "core/serial/port_device.h"
#include "core/serial/termios_speed.h"

namespace vfd::device {
namespace {

// Device path of a COMn name into `path`; false when the name is none.
bool ComPath(std::string_view text, std::string& path) {
  if (text.size() < 4) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if ((text[i] | 0x20) != "com"[i]) return false;
  }
  const std::string_view digits = text.substr(3);
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || number < 1) return false;
  path = "/dev/ttyS" + std::to_string(number - 1);
  return true;
}

// 8N1, receiver on, modem lines ignored, raw both ways, no flow control, reads never wait.
void MakeRaw(termios& t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP | INLCR |
                                      IGNCR | ICRNL | IXON | IXOFF | IXANY);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | CREAD | CLOCAL;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

Opened Failed(std::string_view text) {
  return {kNoPort, text};
}

// A USB adapter holds received bytes until its latency timer runs out (16 ms by default)
// unless its driver is asked for low latency. A port that knows no such flag (a built-in
// UART, a pseudo-terminal) refuses the request, which is fine: it delivers bytes at once.
void AskLowLatency([[maybe_unused]] int fd) {
#if defined(TIOCGSERIAL) && defined(ASYNC_LOW_LATENCY)
  serial_struct serial{};
  if (ioctl(fd, TIOCGSERIAL, &serial) != 0) return;
  serial.flags |= ASYNC_LOW_LATENCY;
  ioctl(fd, TIOCSSERIAL, &serial);
#endif
}

Opened FailedWith(int error) {
  return {kNoPort, TextOfErrno(error), CauseOfErrno(error)};
}

}  // namespace

std::string DevicePath(const char* name) {
  if (name == nullptr || *name == '\0') return {};
  const std::string_view text(name);
  if (text.front() == '/') return std::string(text);
  std::string path;
  if (ComPath(text, path)) return path;
  if (text.find('/') != std::string_view::npos || text == "." || text == "..") return {};
  return "/dev/" + std::string(text);
}

Opened Open(const char* name, int baud) {
  const std::string path = DevicePath(name);
  if (path.empty()) return FailedWith(ENOENT);
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FailedWith(errno);
  // Sole use: the advisory lock stops other lock-taking programs (and root, whom TIOCEXCL
  // does not stop); TIOCEXCL stops any other open of the tty.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    return FailedWith(error);
  }
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) {
    close(fd);
    return Failed(TextOfFailedStep(PortStep::kSettings));
  }
  if (ioctl(fd, TIOCEXCL) != 0) {
    const int error = errno;
    close(fd);
    return FailedWith(error);
  }
  const std::optional<speed_t> known = TermiosSpeed(baud);
  const speed_t speed = known.value_or(B0);
  termios applied{};
  MakeRaw(settings);
  // tcsetattr succeeds if any part took, so read back the speed to see that it did.
  if (!known || cfsetispeed(&settings, speed) != 0 || cfsetospeed(&settings, speed) != 0 ||
      tcsetattr(fd, TCSANOW, &settings) != 0 || tcgetattr(fd, &applied) != 0 ||
      cfgetospeed(&applied) != speed) {
    Close(fd);
    return Failed(TextOfFailedStep(PortStep::kSettings));
  }
  // Reads never wait (VMIN = VTIME = 0 and O_NONBLOCK): there are no time-outs to apply.
  AskLowLatency(fd);
  return {fd, {}};
}

void Close(Handle port) {
  const int fd = static_cast<int>(port);
  ioctl(fd, TIOCNXCL);  // the exclusive flag outlives our descriptor otherwise
  close(fd);            // also drops the flock
}

int Waiting(Handle port) {
  int waiting = 0;
  if (ioctl(static_cast<int>(port), FIONREAD, &waiting) != 0) return -1;
  return waiting;
}

int WaitAndRead(Handle port, std::uint8_t* into, int count, int milliseconds) {
  pollfd ready{static_cast<int>(port), POLLIN, 0};
  int n = 0;
  do {
    n = poll(&ready, 1, milliseconds);
  } while (n < 0 && errno == EINTR);
  if (n <= 0 || (ready.revents & POLLIN) == 0) return 0;
  return Read(port, into, count);
}

int Read(Handle port, std::uint8_t* into, int count) {
  const int fd = static_cast<int>(port);
  int stored = 0;
  while (stored < count) {
    const ssize_t n = read(fd, into + stored, static_cast<std::size_t>(count - stored));
    if (n > 0) {
      stored += static_cast<int>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else {
      return 0;
    }
  }
  return stored;
}

int Unsent(Handle port) {
  int unsent = 0;
  if (ioctl(static_cast<int>(port), TIOCOUTQ, &unsent) != 0 || unsent < 0) return 0;
  return unsent;
}

int Write(Handle port, const std::uint8_t* data, int count, Deadline deadline) {
  const int fd = static_cast<int>(port);
  int sent = 0;
  while (sent < count) {
    const ssize_t n = write(fd, data + sent, static_cast<std::size_t>(count - sent));
    if (n > 0) {
      sent += static_cast<int>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The driver's queue is full: wait for room, but not past the deadline.
      const std::int64_t left = MillisecondsUntil(deadline);
      if (left <= 0) break;
      pollfd ready{fd, POLLOUT, 0};
      const int wait = static_cast<int>(std::min<std::int64_t>(left, INT_MAX));
      if (poll(&ready, 1, wait) < 0 && errno != EINTR) break;
    } else {
      break;
    }
  }
  return sent;
}

int Purge(Handle port) {
  return tcflush(static_cast<int>(port), TCIOFLUSH) == 0 ? 1 : 0;
}

bool Gone(Handle port) {
  // A hung-up terminal (a USB adapter pulled out, the far end of a pseudo-terminal closed)
  // reports a hang-up or an error to every poll from then on; a removed node is hung up too.
  pollfd state{static_cast<int>(port), POLLIN, 0};
  if (poll(&state, 1, 0) < 0) return errno == EBADF;
  return (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void ShowMessage(std::string_view text, std::string_view caption) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

}  // namespace vfd::device
