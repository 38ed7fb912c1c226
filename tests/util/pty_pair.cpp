#include "util/pty_pair.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace vfd::testing {

PtyPair::PtyPair() {
  char name[256] = {};
  if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
    ADD_FAILURE() << "openpty failed: errno " << errno;
    master_ = slave_ = -1;
    return;
  }
  path_ = name;
  // Terminal settings made on the master apply to the slave: the line starts raw, so a
  // test of the port's own settings must first make it cooked (see tests/core/serial).
  termios t{};
  if (tcgetattr(master_, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(master_, TCSANOW, &t);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

PtyPair::~PtyPair() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

void PtyPair::Send(const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{master_, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      ADD_FAILURE() << "write to pty master failed: errno " << errno;
      return;
    }
  }
}

std::vector<std::uint8_t> PtyPair::Receive(std::size_t count, std::chrono::milliseconds timeout) {
  std::vector<std::uint8_t> out;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (out.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    std::uint8_t chunk[512];
    const std::size_t want = std::min(sizeof chunk, count - out.size());
    ssize_t n = read(master_, chunk, want);
    if (n > 0) out.insert(out.end(), chunk, chunk + n);
  }
  return out;
}

std::vector<std::uint8_t> PtyPair::ReceiveAvailable() {
  std::vector<std::uint8_t> out;
  std::uint8_t chunk[512];
  for (;;) {
    ssize_t n = read(master_, chunk, sizeof chunk);
    if (n <= 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  return out;
}

std::size_t PtyPair::FillTowardsDrive() {
  // Our own descriptor of the slave, apart from the port's: its flags are ours to change.
  const int flags = fcntl(slave_, F_GETFL);
  fcntl(slave_, F_SETFL, flags | O_NONBLOCK);
  const std::vector<std::uint8_t> filler(4096, 0x00);
  std::size_t chunk = filler.size();
  std::size_t filled = 0;
  for (;;) {
    const ssize_t n = write(slave_, filler.data(), chunk);
    if (n > 0) {
      filled += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The line refuses a large chunk while a small one still fits: smaller and smaller ones.
    if (chunk > 1) {
      chunk /= 2;
      continue;
    }
    // The kernel moves what was written on towards the drive's reading side a little later,
    // which makes room again: full is when no room comes back for a while.
    pollfd room{slave_, POLLOUT, 0};
    if (poll(&room, 1, 200) <= 0) break;
    chunk = filler.size();
  }
  fcntl(slave_, F_SETFL, flags);
  return filled;
}

bool PtyPair::WaitQueuedOnSlave(int count, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int queued = 0;
    if (ioctl(slave_, FIONREAD, &queued) == 0 && queued >= count) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace vfd::testing
