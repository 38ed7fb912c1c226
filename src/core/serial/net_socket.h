#pragma once
// The socket calls a network port needs: the connect in net_socket.cpp, on one back end per
// platform (net_socket_posix.cpp, net_socket_win32.cpp), which CMake picks. Every socket is
// non-blocking: a call never holds the caller past the deadline or the wait it is given.

#include <chrono>
#include <cstdint>
#include <string>

#include "core/serial/open_error_text.h"

namespace vfd::net {

// A file descriptor or a Winsock SOCKET; -1 is none on both (INVALID_SOCKET is ~0).
using Socket = std::intptr_t;
inline constexpr Socket kNoSocket = -1;
using Deadline = std::chrono::steady_clock::time_point;

struct Connected {
  Socket socket = kNoSocket;
  OpenCause cause = OpenCause::kOther;     // why not, when socket is kNoSocket
  std::chrono::microseconds roundTrip{0};  // the connect's handshake: one round trip
};

// Resolves the host and connects to the first of its addresses that answers by the deadline.
Connected Connect(const std::string& host, std::uint16_t port, Deadline deadline);
void Close(Socket socket);
// Takes what waits, up to count, without waiting: the count, 0 when nothing waits, -1 when the
// far end closed or reset the connection.
int Receive(Socket socket, std::uint8_t* into, int count);
// Sends as much as the socket takes by the deadline (one attempt even when it has passed): the
// count sent, -1 when the connection is closed or reset.
int Send(Socket socket, const std::uint8_t* data, int count, Deadline deadline);
// Waits at most the time for bytes or a close to read; true when there are.
bool WaitReadable(Socket socket, int milliseconds);

}  // namespace vfd::net
