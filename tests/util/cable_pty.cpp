// The cable on POSIX: a pseudo-terminal in the test's own process.

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "util/cable.h"
#include "util/pty_pair.h"
#include "util/pty_settings.h"

namespace vfd::testing {

// `pty` is engaged only for a terminal cable; the methods below the destructor all reach the line
// through it.
struct Cable::Line {
  std::optional<PtyPair> pty;
  std::string file;  // a regular file standing where the port should be
};

Cable::Cable(End end) : line_(std::make_unique<Line>()) {
  if (end == End::kTerminal) {
    line_->pty.emplace();
    portName_ = line_->pty->path();
    return;
  }
  // `mkstemp` fills in the six X characters in place, so `name` ends up holding the created path.
  // If it fails, `portName_` stays empty.
  char name[] = "/tmp/serial_test_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    ADD_FAILURE() << "cannot create a regular file: errno " << errno;
    return;
  }
  close(fd);
  line_->file = portName_ = name;
}

Cable::~Cable() {
  // Only a file this cable created is removed; the terminal closes along with the optional.
  if (!line_->file.empty()) unlink(line_->file.c_str());
}

std::string Cable::MissingPortName() {
  return "/dev/does-not-exist";
}

void Cable::Send(const std::vector<std::uint8_t>& bytes) {
  line_->pty->Send(bytes);
}

std::vector<std::uint8_t> Cable::Receive(std::size_t count, std::chrono::milliseconds timeout) {
  return line_->pty->Receive(count, timeout);
}

std::vector<std::uint8_t> Cable::ReceiveAvailable() {
  return line_->pty->ReceiveAvailable();
}

bool Cable::WaitQueuedOnPort(int count, std::chrono::milliseconds timeout) {
  return line_->pty->WaitQueuedOnSlave(count, timeout);
}

LineSettings Cable::Settings() {
  return SettingsOf(line_->pty->master());
}

}  // namespace vfd::testing
