// The network port's socket calls over Winsock.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "core/serial/line.h"
#include "core/serial/net_socket.h"
#include "core/serial/net_socket_p.h"

namespace vfd::net {
namespace {

using Clock = std::chrono::steady_clock;

SOCKET AsSocket(Socket socket) {
  return static_cast<SOCKET>(socket);
}

// Only connect errors the user can act on get a cause of their own; every other code gives kOther.
OpenCause CauseOfConnectError(int error) {
  switch (error) {
    case WSAECONNREFUSED:
      return OpenCause::kRefused;
    case WSAETIMEDOUT:
      return OpenCause::kTimedOut;
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH:
    case WSAENETDOWN:
    case WSAEHOSTDOWN:
      return OpenCause::kUnreachable;
    default:
      return OpenCause::kOther;
  }
}

// select() rather than WSAPoll: the latter misses a refused connect on some Windows versions.
int WaitFor(SOCKET socket, bool writable, Deadline deadline) {
  // A passed deadline becomes a 0 ms poll. Gives 1 when ready, 0 when the time ran out, -1 when
  // select failed or the socket landed only in the failure set, which is where a failed connect
  // shows.
  const std::int64_t left = std::max<std::int64_t>(MillisecondsUntil(deadline), 0);
  fd_set ready;
  fd_set failed;
  FD_ZERO(&ready);
  FD_ZERO(&failed);
  FD_SET(socket, &ready);
  FD_SET(socket, &failed);
  // 2500 ms left gives {2 s, 500000 µs}.
  timeval wait{static_cast<long>(left / 1000), static_cast<long>(left % 1000) * 1000};
  const int n = writable ? select(0, nullptr, &ready, &failed, &wait)
                         : select(0, &ready, nullptr, &failed, &wait);
  if (n <= 0) return n;
  return FD_ISSET(socket, &ready) ? 1 : -1;
}

}  // namespace

// The resolver's own entry, held while the connect tries it.
struct Address {
  // Points into the resolver's list, so it is valid only during the tryAddress call.
  const addrinfo& info;
};

// Winsock must be started once per process before the first call; it is left running.
bool SocketsReady() {
  // The static is initialised once even under concurrent calls; a failed start is kept, not
  // retried.
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

// False only when resolution fails or finds nothing; true otherwise, even if every address was
// refused. Stops at the first address for which tryAddress returns true.
bool EachAddress(const std::string& host, std::uint16_t port,
                 const std::function<bool(const Address&)>& tryAddress) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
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
  const SOCKET socket =
      ::socket(address.info.ai_family, address.info.ai_socktype, address.info.ai_protocol);
  if (socket == INVALID_SOCKET) return kNoSocket;
  u_long nonBlocking = 1;
  ioctlsocket(socket, FIONBIO, &nonBlocking);
  return static_cast<Socket>(socket);
}

// nullopt means connected or still in progress (WSAEWOULDBLOCK on a non-blocking socket);
// AwaitConnect settles which.
std::optional<OpenCause> StartConnect(Socket socket, const Address& address) {
  const int length = static_cast<int>(address.info.ai_addrlen);
  if (connect(AsSocket(socket), address.info.ai_addr, length) != 0 &&
      WSAGetLastError() != WSAEWOULDBLOCK) {
    return CauseOfConnectError(WSAGetLastError());
  }
  return std::nullopt;
}

std::optional<OpenCause> AwaitConnect(Socket socket, Deadline deadline) {
  const int ready = WaitFor(AsSocket(socket), true, deadline);
  if (ready > 0) return std::nullopt;
  if (ready == 0) return OpenCause::kTimedOut;
  // Otherwise the connect's own error comes from SO_ERROR; WSAECONNREFUSED, for example, gives
  // kRefused.
  int error = 0;
  int size = sizeof error;
  getsockopt(AsSocket(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
  return CauseOfConnectError(error);
}

void TuneConnected(Socket socket) {
  // Each request is a few bytes that must go now, not wait for the last one's acknowledgement.
  const BOOL on = TRUE;
  setsockopt(AsSocket(socket), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
             sizeof on);
}

void Close(Socket socket) {
  closesocket(AsSocket(socket));
}

// Gives the count read, 0 when nothing waits, -1 when the far end closed or a call failed; a recv
// of 0 bytes for a count of 0 is not a close.
int Receive(Socket socket, std::uint8_t* into, int count) {
  const int n = recv(AsSocket(socket), reinterpret_cast<char*>(into), count, 0);
  if (n > 0) return n;
  if (n == 0) return count > 0 ? -1 : 0;  // the far end closed its side
  return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

int Send(Socket socket, const std::uint8_t* data, int count, Deadline deadline) {
  int sent = 0;
  while (sent < count) {
    const int n =
        send(AsSocket(socket), reinterpret_cast<const char*>(data + sent), count - sent, 0);
    if (n > 0) {
      sent += n;
    } else if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
      // Out of room: wait for the socket to become writable, or stop with the partial count once
      // the deadline has passed; 6 of 10 bytes sent by then gives 6.
      if (MillisecondsUntil(deadline) <= 0 || WaitFor(AsSocket(socket), true, deadline) <= 0) {
        break;
      }
    } else {
      // A hard error still reports what got out; -1 only when nothing did.
      return sent > 0 ? sent : -1;
    }
  }
  return sent;
}

bool WaitReadable(Socket socket, int milliseconds) {
  const Deadline until = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  // Negative milliseconds become a poll; -1 from WaitFor counts as ready too.
  return WaitFor(AsSocket(socket), false, until) != 0;
}

}  // namespace vfd::net
