#pragma once
// TCP ports of the loopback for the daemons the tests start.

#include <netinet/in.h>
#include <sys/types.h>

#include <cstdint>
#include <initializer_list>

namespace vfd::testing {

// The loopback's IPv4 address at `port`.
sockaddr_in Loopback(std::uint16_t port);

// A port nobody listens on now: the system's choice for a socket bound to port 0.
std::uint16_t FreePort();
// Whether something accepts connections on it.
bool Listens(std::uint16_t port);

// A socket on the loopback that listens, at a port of the system's choice, and never
// accepts: the system completes as many connects as the backlog holds.
class LoopbackListener {
 public:
  explicit LoopbackListener(int backlog);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  std::uint16_t Port() const { return port_; }
  // For a test that plays the server and accepts the connections itself.
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

// Starts the daemon `program` with `arguments` as the test's child and waits until it listens
// on `port`: its process, or -1 when it did not start, ended, or did not listen within 10 s.
pid_t StartListening(const char* program, std::initializer_list<const char*> arguments,
                     std::uint16_t port);
// Ends it with SIGTERM and waits for it; -1 after.
void StopDaemon(pid_t& pid);

}  // namespace vfd::testing
