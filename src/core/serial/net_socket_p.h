#pragma once
// The platform's steps of a connect (net_socket_posix.cpp, net_socket_win32.cpp), which
// net_socket.cpp puts together the same way on every platform; callers use net_socket.h.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/serial/net_socket.h"

namespace vfd::net {

// One address a host resolved to, in the back end's own form.
struct Address;

// Readies the platform's sockets, once per process; false when they cannot be used.
bool SocketsReady();
// Hands each address of the host to tryAddress in the resolver's order until it returns true;
// false when the host is not found.
bool EachAddress(const std::string& host, std::uint16_t port,
                 const std::function<bool(const Address&)>& tryAddress);
// A non-blocking socket for the address, or kNoSocket.
Socket OpenFor(const Address& address);
// Begins the connect: why it failed at once, or nothing when it is under way or made.
std::optional<OpenCause> StartConnect(Socket socket, const Address& address);
// Waits for the connect under way: why it failed, kTimedOut when the deadline came first, or
// nothing when it is made.
std::optional<OpenCause> AwaitConnect(Socket socket, Deadline deadline);
// Sets up a connected socket for the port's requests.
void TuneConnected(Socket socket);

}  // namespace vfd::net
