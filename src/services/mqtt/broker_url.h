#pragma once
// Where the values go: mqtt://HOST[:PORT]/PREFIX, or mqtts://... for TLS. The user name and
// password never stand in it: they come from a file or the environment (broker_auth.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/result.h"

namespace vfd {

inline constexpr std::uint16_t kMqttPort = 1883;
inline constexpr std::uint16_t kMqttsPort = 8883;
// The topics' first level when the address names none.
inline constexpr std::string_view kDefaultTopicPrefix = "drive-panel";

struct BrokerUrl {
  bool tls = false;
  std::string host;  // a name or an address; an IPv6 address without its brackets
  std::uint16_t port = kMqttPort;
  std::string prefix = std::string(kDefaultTopicPrefix);
  bool operator==(const BrokerUrl&) const = default;
};

// The address checked, or the reason it is refused, in Hungarian.
Result<BrokerUrl> ParseBrokerUrl(std::string_view text);

// The address as the user reads it back: mqtt://HOST:PORT/PREFIX.
std::string BrokerUrlText(const BrokerUrl& url);

}  // namespace vfd
