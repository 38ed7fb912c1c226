// Network port names: which are meant as one, what they parse to, and how they read.

#include "core/serial/net_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "core/serial/ser_io.h"

namespace vfd {
namespace {

TEST(NetAddress, ParsesSchemeHostAndPort) {
  struct Case {
    std::string_view name;
    bool network;                       // meant as a network port
    std::optional<NetAddress> address;  // none: refused
  };
  using enum NetScheme;
  // The cases show the rules. The scheme matches in any case, a trailing slash is allowed, and
  // brackets are stripped from an IPv6 host. The port must be all digits from 1 to 65535, and user
  // info is refused. Only tcp and rfc2217 followed by two slashes count as network names.
  const Case cases[] = {
      {"tcp://192.168.1.20:4001", true, NetAddress{kTcp, "192.168.1.20", 4001}},
      {"rfc2217://cabinet3:2217", true, NetAddress{kRfc2217, "cabinet3", 2217}},
      {"TCP://Cabinet3:1/", true, NetAddress{kTcp, "Cabinet3", 1}},
      {"rfc2217://[fe80::1]:65535", true, NetAddress{kRfc2217, "fe80::1", 65535}},
      {"tcp://fe80::1:4001", true, std::nullopt},  // the port cannot be told from the address
      {"tcp://host:0", true, std::nullopt},
      {"tcp://host:65536", true, std::nullopt},
      {"tcp://host:40x1", true, std::nullopt},
      {"tcp://host:", true, std::nullopt},
      {"tcp://host", true, std::nullopt},
      {"tcp://:4001", true, std::nullopt},
      {"tcp://user@host:4001", true, std::nullopt},
      {"tcp://[::1:4001", true, std::nullopt},
      {"tcp://", true, std::nullopt},
      {"telnet://host:23", false, std::nullopt},
      {"/dev/ttyUSB0", false, std::nullopt},
      {"COM1", false, std::nullopt},
      {"tcp:/host:1", false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNetworkName(c.name), c.network) << c.name;
    EXPECT_EQ(ParseNetAddress(c.name), c.address) << c.name;
  }
}

TEST(NetAddress, ReadsAsTheUserWroteIt) {
  EXPECT_EQ(HostAndPort({NetScheme::kTcp, "10.0.0.7", 4001}), "10.0.0.7:4001");
  EXPECT_EQ(HostAndPort({NetScheme::kTcp, "::1", 4001}), "[::1]:4001");
  EXPECT_EQ(NetDeviceText({NetScheme::kTcp, "cabinet3", 4001}),
            "soros eszközszerver cabinet3:4001, nyers TCP");
  EXPECT_EQ(NetDeviceText({NetScheme::kRfc2217, "cabinet3", 2217}),
            "soros eszközszerver cabinet3:2217, RFC 2217");
  EXPECT_EQ(PortDevice("rfc2217://[::1]:2217"), "soros eszközszerver [::1]:2217, RFC 2217");
  EXPECT_EQ(PortDevice("tcp://nohost"), "tcp://nohost");
}

}  // namespace
}  // namespace vfd
