#pragma once
// A serial device server on the network as the serial link's device: tcp:// passes the bytes
// as they are, rfc2217:// speaks telnet and sets the server's line itself. A connection the
// far end closes or resets is a device gone: the port is lost and opened again, as an adapter
// pulled out is.

#include <chrono>
#include <string_view>

#include "core/serial/port_device.h"

namespace vfd::device {

// The longest an open takes: the connect and, for RFC 2217, the negotiation of the line's
// settings together (the name's resolution is the resolver's). It holds the thread it runs
// on: the window's opens run on a worker thread of their own (pending_open.h).
inline constexpr std::chrono::milliseconds kConnectLimit{1000};

// The latency a network port reports for the slowest round trip seen while connecting: twice
// that, as a later one may well be slower, and the device server's time to pass the bytes on.
std::chrono::microseconds NetworkLatency(std::chrono::microseconds roundTrip);

OpenedDevice OpenNetwork(std::string_view name, int baud);

}  // namespace vfd::device
