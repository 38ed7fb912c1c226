// The listening port on Winsock.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <winsock2.h>
#include <ws2tcpip.h>

#include "util/listening_port.h"

namespace vfd::testing {

struct ListeningPort::Held {
  bool started = false;
  SOCKET socket = INVALID_SOCKET;
  std::uint16_t port = 0;

  // WSAStartup must succeed before any socket call, and started records it so the destructor calls
  // WSACleanup only then. Binding to port 0 lets the system choose the port, which getsockname
  // reads back; if any step fails, port stays 0, the value Port reports for failure.
  Held() {
    WSADATA data{};
    started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    if (!started) return;
    socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    if (socket != INVALID_SOCKET &&
        bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        listen(socket, 4) == 0 &&
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
      port = ntohs(address.sin_port);
    }
  }

  // The socket is closed before WSACleanup, while Winsock is still started.
  ~Held() {
    if (socket != INVALID_SOCKET) closesocket(socket);
    if (started) WSACleanup();
  }
};

ListeningPort::ListeningPort() : held_(std::make_unique<Held>()) {}

ListeningPort::~ListeningPort() = default;

std::uint16_t ListeningPort::Port() const {
  return held_->port;
}

}  // namespace vfd::testing
