// The program's standard streams, POSIX.

#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "programs/panel/program_output.h"
#include "programs/panel/program_output_p.h"

namespace vfd {

void GuardStandardStreams() {
  // For the whole process: the record's and the network's writes fail with EPIPE too.
  signal(SIGPIPE, SIG_IGN);
}

int WriteStandardStream(StandardStream stream, std::string_view text) {
  const int fd = stream == StandardStream::kOutput ? STDOUT_FILENO : STDERR_FILENO;
  while (!text.empty()) {
    // The stream is shared with whoever started the program and stays blocking (O_NONBLOCK
    // would reach the shell too): only what it takes now is written, so that a reader that
    // stopped reading costs lines, never the event loop.
    pollfd ready{fd, POLLOUT, 0};
    const int polled = poll(&ready, 1, 0);
    if (polled < 0 && errno != EINTR) return errno;
    if (polled == 0) return EAGAIN;
    if (polled < 0) continue;
    if ((ready.revents & POLLNVAL) != 0) return EBADF;
    // A pipe that polls writable has a page free: up to PIPE_BUF bytes go without waiting.
    // Errors (a reader gone) show in the write, which says which.
    const ssize_t written = write(fd, text.data(), std::min<std::size_t>(text.size(), PIPE_BUF));
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0 || errno != EINTR) {
      return written == 0 ? EIO : errno == EWOULDBLOCK ? EAGAIN : errno;
    }
  }
  return 0;
}

}  // namespace vfd
