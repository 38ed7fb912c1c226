// The program's standard streams, POSIX.

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>

#include "core/serial/line.h"
#include "programs/common/program_output.h"
#include "programs/common/program_output_p.h"

namespace vfd {
namespace {

constexpr int kStreamFds[] = {STDOUT_FILENO, STDERR_FILENO};

// A stream that is a socket (a service's journal) is written with send, which can be told
// not to wait for that one call.
bool socketStream[std::size(kStreamFds)] = {};
// A stream whose reader did not take a line within kReaderWait: the next lines do not wait,
// until one goes out at once. The tick's thread and the record's, one at a time per stream.
std::atomic<bool> stalledStream[std::size(kStreamFds)] = {};

// How long a line may wait for a reader that is slow, not gone: a terminal takes a few
// kilobytes at a time, and the help is longer than that.
constexpr int kReaderWaitMs = 100;

int FdOf(StandardStream stream) {
  return kStreamFds[static_cast<std::size_t>(stream)];
}

// A terminal or a pipe is opened once more, non-blocking, in place of the one inherited: the
// shell keeps its own blocking one, and a write here never waits for a reader that stopped
// reading. A terminal polls writable while it has any room at all, and a write of more than
// that room would wait for the rest. Left as it was where it cannot be opened again.
void OwnNonBlocking(int fd) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const int own = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (own < 0) return;
  dup2(own, fd);
  close(own);
}

}  // namespace

void GuardStandardStreams() {
  // For the whole process: the record's and the network's writes fail with EPIPE too.
  signal(SIGPIPE, SIG_IGN);
  for (std::size_t i = 0; i < std::size(kStreamFds); ++i) {
    struct stat status {};
    if (fstat(kStreamFds[i], &status) != 0) continue;
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) OwnNonBlocking(kStreamFds[i]);
    socketStream[i] = S_ISSOCK(status.st_mode);
  }
}

int WriteStandardStream(StandardStream stream, std::string_view text) {
  const int fd = FdOf(stream);
  const auto index = static_cast<std::size_t>(stream);
  const bool socket = socketStream[index];
  std::atomic<bool>& stalled = stalledStream[index];
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(stalled ? 0 : kReaderWaitMs);
  while (!text.empty()) {
    // Only what the stream takes within the wait is written (where it could not be made
    // non-blocking it stays the shell's, blocking, and is written only as far as it polls
    // writable), so that a reader that stopped reading costs lines, never the event loop.
    pollfd ready{fd, POLLOUT, 0};
    const int polled =
        poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(MillisecondsUntil(deadline), 0)));
    if (polled < 0 && errno != EINTR) return errno;
    if (polled == 0) {
      stalled = true;
      return EAGAIN;
    }
    if (polled < 0) continue;
    if ((ready.revents & POLLNVAL) != 0) return EBADF;
    // A pipe that polls writable has a page free: up to PIPE_BUF bytes go without waiting.
    // Errors (a reader gone) show in the write, which says which.
    const std::size_t chunk = std::min<std::size_t>(text.size(), PIPE_BUF);
    const ssize_t written = socket ? send(fd, text.data(), chunk, MSG_DONTWAIT | MSG_NOSIGNAL)
                                   : write(fd, text.data(), chunk);
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0) {
      return EIO;
    } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      return errno;
    }
    // A terminal that took part of it, or none yet: the poll above waits for room.
  }
  stalled = false;
  return 0;
}

}  // namespace vfd
