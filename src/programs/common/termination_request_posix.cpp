/*
 * Turns SIGTERM, SIGINT and SIGHUP into calls on the event loop's thread through a self-pipe. The
 * handler writes one byte, and a socket notifier on the read end drains the pipe and calls the
 * action.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

#include "programs/common/termination_request.h"

namespace vfd {

namespace {

// The handler may do nothing but write(): the byte wakes the event loop, which does the rest.
int wakeWrite = -1;

void WakeLoop(int) {
  // errno is restored so the interrupted code never sees write()'s result.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
  errno = saved;
}

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

void OnTerminationRequest(QObject& owner, std::function<void()> act) {
  int pipe[2];
  if (pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeWrite = pipe[1];
  const int wakeRead = pipe[0];
  auto* notifier = new QSocketNotifier(wakeRead, QSocketNotifier::Read, &owner);
  QObject::connect(notifier, &QSocketNotifier::activated, &owner, [wakeRead, act = std::move(act)] {
    char bytes[16];
    // Draining every byte makes several signals that arrive before the loop wakes give one call.
    while (read(wakeRead, bytes, sizeof bytes) > 0) {
    }
    act();
  });
  struct sigaction action {};
  action.sa_handler = WakeLoop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kTerminationSignals) sigaction(signal, &action, nullptr);
}

}  // namespace vfd
