#pragma once
// A port on the network: a serial device server reached as tcp://HOST:PORT (raw bytes; its
// serial side set up on the server) or rfc2217://HOST:PORT (telnet with the COM-PORT-OPTION,
// through which the panel sets the line itself).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vfd {

enum class NetScheme { kTcp, kRfc2217 };

struct NetAddress {
  NetScheme scheme = NetScheme::kTcp;
  std::string host;  // a name, an IPv4 address, or an IPv6 address without its brackets
  std::uint16_t port = 0;
  bool operator==(const NetAddress&) const = default;
};

inline constexpr std::string_view kTcpScheme = "tcp://";
inline constexpr std::string_view kRfc2217Scheme = "rfc2217://";

// Whether the name is meant as a network port: it starts with one of the schemes (any case).
bool IsNetworkName(std::string_view name);
// The address of a network name; none when the scheme, the host or the port (1 to 65535) is
// missing or malformed. An IPv6 address goes in brackets: tcp://[fe80::1]:4001.
std::optional<NetAddress> ParseNetAddress(std::string_view name);
// HOST:PORT as a user reads it ([::1]:4001 for IPv6).
std::string HostAndPort(const NetAddress& address);
// What the address stands for, in words: "soros eszközszerver 10.0.0.7:4001, RFC 2217".
std::string NetDeviceText(const NetAddress& address);

}  // namespace vfd
