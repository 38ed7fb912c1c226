#pragma once
// TCP ports of the loopback for the daemons the tests start.

#include <cstdint>

namespace vfd::testing {

// A port nobody listens on now: the system's choice for a socket bound to port 0.
std::uint16_t FreePort();
// Whether something accepts connections on it.
bool Listens(std::uint16_t port);

}  // namespace vfd::testing
