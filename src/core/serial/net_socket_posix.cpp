// The network port's socket calls over POSIX sockets.

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

#include "core/serial/line.h"
#include "core/serial/net_socket.h"
#include "core/serial/net_socket_p.h"

namespace vfd::net {
namespace {

// Data the far end never acknowledges (a cable cut, a device server switched off, with no
// reset to say so) fails the connection after this long, instead of TCP's own quarter hour:
// requests go out every tick, so a dead peer is found within it.
constexpr unsigned kUnacknowledgedLimitMs = 5000;

OpenCause CauseOfConnectErrno(int error) {
  switch (error) {
    case ECONNREFUSED:
      return OpenCause::kRefused;
    case ETIMEDOUT:
      return OpenCause::kTimedOut;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EHOSTDOWN:
      return OpenCause::kUnreachable;
    default:
      return OpenCause::kOther;
  }
}

int WaitFor(int fd, short events, Deadline deadline) {
  pollfd ready{fd, events, 0};
  for (;;) {
    const std::int64_t left = std::max<std::int64_t>(MillisecondsUntil(deadline), 0);
    const int n = poll(&ready, 1, static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

// The resolver's own entry, held while the connect tries it.
struct Address {
  const addrinfo& info;
};

bool SocketsReady() {
  return true;
}

bool EachAddress(const std::string& host, std::uint16_t port,
                 const std::function<bool(const Address&)>& tryAddress) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr) {
    return false;
  }
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
  for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
    if (tryAddress(Address{*address})) break;
  }
  return true;
}

Socket OpenFor(const Address& address) {
  const int fd =
      socket(address.info.ai_family, address.info.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
             address.info.ai_protocol);
  return fd < 0 ? kNoSocket : fd;
}

std::optional<OpenCause> StartConnect(Socket socket, const Address& address) {
  if (connect(static_cast<int>(socket), address.info.ai_addr, address.info.ai_addrlen) != 0 &&
      errno != EINPROGRESS) {
    return CauseOfConnectErrno(errno);
  }
  return std::nullopt;
}

std::optional<OpenCause> AwaitConnect(Socket socket, Deadline deadline) {
  const int fd = static_cast<int>(socket);
  if (WaitFor(fd, POLLOUT, deadline) <= 0) return OpenCause::kTimedOut;
  int error = 0;
  socklen_t size = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
    return CauseOfConnectErrno(error);
  }
  return std::nullopt;
}

void TuneConnected(Socket socket) {
  const int fd = static_cast<int>(socket);
  // Each request is a few bytes that must go now, not wait for the last one's acknowledgement.
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
#ifdef TCP_USER_TIMEOUT
  setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &kUnacknowledgedLimitMs,
             sizeof kUnacknowledgedLimitMs);
#endif
}

void Close(Socket socket) {
  close(static_cast<int>(socket));
}

int Receive(Socket socket, std::uint8_t* into, int count) {
  for (;;) {
    const ssize_t n = recv(static_cast<int>(socket), into, static_cast<std::size_t>(count), 0);
    if (n > 0) return static_cast<int>(n);
    if (n == 0) return count > 0 ? -1 : 0;  // the far end closed its side
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  }
}

int Send(Socket socket, const std::uint8_t* data, int count, Deadline deadline) {
  const int fd = static_cast<int>(socket);
  int sent = 0;
  while (sent < count) {
    // MSG_NOSIGNAL: a connection the far end closed fails the call instead of killing the
    // program with SIGPIPE.
    const ssize_t n = send(fd, data + sent, static_cast<std::size_t>(count - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<int>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (MillisecondsUntil(deadline) <= 0 || WaitFor(fd, POLLOUT, deadline) <= 0) break;
    } else {
      return sent > 0 ? sent : -1;
    }
  }
  return sent;
}

bool WaitReadable(Socket socket, int milliseconds) {
  pollfd ready{static_cast<int>(socket), POLLIN, 0};
  int n = 0;
  do {
    n = poll(&ready, 1, std::max(milliseconds, 0));
  } while (n < 0 && errno == EINTR);
  return n > 0;
}

}  // namespace vfd::net
