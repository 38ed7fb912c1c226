/*
 * Opens the simulator's serial endpoint and owns its descriptors: either a new pseudo-terminal,
 * whose slave side it also holds open, or an existing device, both set to raw mode. DriveLine is
 * move-only; moving, closing or destroying it releases each descriptor once and leaves -1 behind.
 */
#include "programs/sim/drive_line.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/serial/line.h"
#include "core/serial/termios_speed.h"
#include "programs/sim/sim_text.h"

namespace vfd::sim {
namespace {

// The template with the system's reason for the failure that just happened as its last %s.
std::string NoPseudoTerminal() {
  return SimFormat(SimText("no pseudo-terminal: %s"), std::strerror(errno));
}

std::string CannotOpen(const std::string& path) {
  // Like NoPseudoTerminal, this reads errno, so it has to run before another call can change it.
  return SimFormat(SimText("cannot open %s: %s"), path.c_str(), std::strerror(errno));
}

void MakeRaw(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return;  // not a terminal: nothing to set
  cfmakeraw(&t);
  // A pseudo-terminal passes bytes at any speed; a real device gets the line's.
  const speed_t speed = TermiosSpeed(kLineBaud).value_or(B0);
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  // CLOCAL ignores the modem-control lines and CREAD enables the receiver; with VMIN 1 and VTIME
  // 0, a blocking read returns as soon as one byte is there.
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &t);
}

}  // namespace

Result<DriveLine> DriveLine::NewPseudoTerminal() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master < 0) return Failure{NoPseudoTerminal()};
  // grantpt and unlockpt must succeed before the slave may be opened, and ptsname then gives its
  // path; a failure in any of the three leaves name null.
  const char* name = grantpt(master) == 0 && unlockpt(master) == 0 ? ptsname(master) : nullptr;
  if (name == nullptr) {
    Failure failure{NoPseudoTerminal()};  // before close touches errno
    close(master);
    return failure;
  }
  std::string path = name;
  const int hold = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (hold < 0) {
    Failure failure{CannotOpen(path)};
    close(master);
    return failure;
  }
  // The raw settings go on the held slave descriptor, so they are in place before the panel opens
  // the path.
  MakeRaw(hold);
  return DriveLine(master, hold, std::move(path));
}

Result<DriveLine> DriveLine::OpenDevice(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failure{CannotOpen(path)};
  MakeRaw(fd);
  return DriveLine(fd, -1, path);
}

DriveLine::DriveLine(DriveLine&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      slaveHold_(std::exchange(other.slaveHold_, -1)),
      path_(std::move(other.path_)) {}

DriveLine& DriveLine::operator=(DriveLine&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    slaveHold_ = std::exchange(other.slaveHold_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

void DriveLine::Close() {
  if (slaveHold_ >= 0) close(std::exchange(slaveHold_, -1));
  if (fd_ >= 0) close(std::exchange(fd_, -1));
}

}  // namespace vfd::sim
