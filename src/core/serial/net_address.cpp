/*
 * Recognizes network port names by their scheme prefix, splits the rest into host and port, and
 * writes an address back as text; kSchemes ties each prefix to its scheme and words.
 */
#include "core/serial/net_address.h"

#include <charconv>

namespace vfd {
namespace {

struct SchemeName {
  std::string_view prefix;
  NetScheme scheme;
  std::string_view words;
};
// In NetScheme order.
constexpr SchemeName kSchemes[] = {{kTcpScheme, NetScheme::kTcp, "nyers TCP"},
                                   {kRfc2217Scheme, NetScheme::kRfc2217, "RFC 2217"}};

bool StartsWithAnyCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Setting bit 0x20 on both sides makes letters match in either case.
    if ((text[i] | 0x20) != (prefix[i] | 0x20)) return false;
  }
  return true;
}

std::optional<std::uint16_t> PortNumber(std::string_view digits) {
  unsigned number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars reports overflow as an error and stops at a non-digit, so "", "4001x", "70000" and
  // 0 are all rejected.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      number < 1 || number > 65535) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(number);
}

}  // namespace

bool IsNetworkName(std::string_view name) {
  for (const SchemeName& entry : kSchemes) {
    if (StartsWithAnyCase(name, entry.prefix)) return true;
  }
  return false;
}

std::optional<NetAddress> ParseNetAddress(std::string_view name) {
  for (const SchemeName& entry : kSchemes) {
    if (!StartsWithAnyCase(name, entry.prefix)) continue;
    std::string_view rest = name.substr(entry.prefix.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    std::string_view host;
    std::string_view port;
    if (rest.starts_with('[')) {
      const std::size_t close = rest.find(']');
      // In "[fe80::1]:4001" the bracket closes at 8, the host is "fe80::1" and the port starts at
      // 10; a colon must follow the bracket directly.
      if (close == std::string_view::npos || rest.substr(close + 1, 1) != ":") return std::nullopt;
      host = rest.substr(1, close - 1);
      port = rest.substr(close + 2);
    } else {
      const std::size_t colon = rest.rfind(':');
      if (colon == std::string_view::npos) return std::nullopt;
      host = rest.substr(0, colon);
      port = rest.substr(colon + 1);
      // A bare IPv6 address cannot tell its last group from the port.
      if (host.find(':') != std::string_view::npos) return std::nullopt;
    }
    // An empty host, as "[]" gives, or any blank, slash, bracket or @ in the host makes the name
    // no address.
    if (host.empty() || host.find_first_of(" /[]@") != std::string_view::npos) {
      return std::nullopt;
    }
    const std::optional<std::uint16_t> number = PortNumber(port);
    if (!number) return std::nullopt;
    return NetAddress{entry.scheme, std::string(host), *number};
  }
  return std::nullopt;
}

std::string HostAndPort(const NetAddress& address) {
  // Once parsed, only an IPv6 host can hold a colon, so its brackets come back as ParseNetAddress
  // wants them.
  const bool v6 = address.host.find(':') != std::string::npos;
  return (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

std::string NetDeviceText(const NetAddress& address) {
  // This indexes kSchemes by the enum's value, which is why the table keeps NetScheme order.
  return "soros eszközszerver " + HostAndPort(address) + ", " +
         std::string(kSchemes[static_cast<int>(address.scheme)].words);
}

}  // namespace vfd
