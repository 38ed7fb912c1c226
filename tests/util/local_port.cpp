/*
 * Lets tests run a daemon on a loopback port: a port is picked by binding to port 0 and reading
 * back what the system gave, the daemon is spawned with that port in its arguments, and a plain
 * connect is retried until it succeeds, which is how readiness is judged. Stopping sends SIGTERM
 * and reaps the child.
 */
#include "util/local_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace vfd::testing {
namespace {

constexpr std::chrono::seconds kListenLimit{10};

}  // namespace

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Returns 0 when bind or getsockname fails; closing the socket releases the port, so nothing holds
// it until the caller's daemon binds it.
std::uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  std::uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// The connection is closed at once; only whether connect succeeded matters.
bool Listens(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  const bool connected =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

LoopbackListener::LoopbackListener(int backlog) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      listen(fd_, backlog) == 0 &&
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port_ = ntohs(address.sin_port);
  }
}

LoopbackListener::~LoopbackListener() {
  close(fd_);
}

pid_t StartListening(const char* program, std::initializer_list<const char*> arguments,
                     std::uint16_t port) {
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The child inherits the test's environment through environ.
  if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  const auto until = std::chrono::steady_clock::now() + kListenLimit;
  // Probes every 10 ms for up to 10 seconds, and gives up early once waitpid reports that the
  // child has exited.
  while (!Listens(port)) {
    if (std::chrono::steady_clock::now() > until || waitpid(pid, nullptr, WNOHANG) == pid) {
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pid;
}

// Takes the pid by reference and sets it to -1, so a second call does nothing; waitpid blocks
// until the child is reaped.
void StopDaemon(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace vfd::testing
