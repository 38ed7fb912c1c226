// The network port's connect, the same on every platform: the host's addresses tried in turn
// by one deadline, the handshake timed. The socket calls are the platform's (net_socket_p.h).

#include "core/serial/net_socket.h"

#include "core/serial/net_socket_p.h"

namespace vfd::net {
namespace {

using Clock = std::chrono::steady_clock;

// One address tried: the socket, or why it failed.
Connected TryAddress(const Address& address, Deadline deadline) {
  const Socket socket = OpenFor(address);
  if (socket == kNoSocket) return {kNoSocket, OpenCause::kOther};
  const auto start = Clock::now();
  std::optional<OpenCause> failed = StartConnect(socket, address);
  if (!failed) failed = AwaitConnect(socket, deadline);
  if (failed) {
    Close(socket);
    return {kNoSocket, *failed};
  }
  const auto roundTrip =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  TuneConnected(socket);
  return {socket, OpenCause::kOther, roundTrip};
}

}  // namespace

Connected Connect(const std::string& host, std::uint16_t port, Deadline deadline) {
  if (!SocketsReady()) return {kNoSocket, OpenCause::kOther};
  Connected last{kNoSocket, OpenCause::kOther};
  const bool found = EachAddress(host, port, [&](const Address& address) {
    last = TryAddress(address, deadline);
    // A timeout has spent the deadline that the next address would need.
    return last.socket != kNoSocket || last.cause == OpenCause::kTimedOut;
  });
  return found ? last : Connected{kNoSocket, OpenCause::kHostNotFound};
}

}  // namespace vfd::net
