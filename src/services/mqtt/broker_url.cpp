#include "services/mqtt/broker_url.h"

#include <charconv>

namespace vfd {

namespace {

constexpr std::string_view kPlain = "mqtt://";
constexpr std::string_view kTls = "mqtts://";

// A topic level may not be empty, and the wildcards belong to subscribers.
bool GoodPrefix(std::string_view prefix) {
  // Rejects "", "/a", "a/" and "a//b", each of which has an empty level; "line3/a" passes.
  if (prefix.empty() || prefix.front() == '/' || prefix.back() == '/') return false;
  if (prefix.find("//") != std::string_view::npos) return false;
  return prefix.find_first_of("+#") == std::string_view::npos;
}

std::optional<std::uint16_t> PortNumber(std::string_view text) {
  unsigned port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // Port 0 and any text with a sign or trailing characters are refused; "1883" gives 1883.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || port == 0 ||
      port > 65535) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(port);
}

}  // namespace

Result<BrokerUrl> ParseBrokerUrl(std::string_view text) {
  const std::string bad = "Hibás MQTT-cím: \"" + std::string(text) + "\"";
  BrokerUrl url;
  std::string_view rest;
  if (text.starts_with(kPlain)) {
    rest = text.substr(kPlain.size());
  } else if (text.starts_with(kTls)) {
    url.tls = true;
    // Only the TLS scheme sets the port here; a plain address keeps BrokerUrl's default port
    // unless one is given.
    url.port = kMqttsPort;
    rest = text.substr(kTls.size());
  } else {
    return Failure{bad + " (mqtt://GÉP[:PORT]/ELŐTAG vagy mqtts://GÉP[:PORT]/ELŐTAG)"};
  }
  const auto slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  // Credentials in the authority are refused, and the reason points to the auth file and the
  // environment variables instead.
  if (authority.find('@') != std::string_view::npos) {
    return Failure{bad +
                   " (a felhasználó és a jelszó nem állhat a címben: --mqtt-auth FÁJL, vagy "
                   "DRIVE_PANEL_MQTT_USER és DRIVE_PANEL_MQTT_PASSWORD)"};
  }
  // Searches for ? or # from the first slash on, and separately in the authority, so a # in the
  // prefix is reported here before GoodPrefix sees it.
  if (rest.find_first_of("?#", slash == std::string_view::npos ? rest.size() : slash) !=
          std::string_view::npos ||
      authority.find_first_of("?#") != std::string_view::npos) {
    return Failure{bad + " (a címben nem állhat ? és #)"};
  }
  std::string_view port;
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return Failure{bad + " (a [ után hiányzik a ])"};
    // "[::1]:1883" gives host "::1" and port "1883"; "[::1]:" is refused as a bad port.
    url.host = std::string(authority.substr(1, close - 1));
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) return Failure{bad + " (a ] után :PORT jöhet)"};
    if (!after.empty()) port = after.substr(1);
    if (after == ":") return Failure{bad + " (a port 1 és 65535 közé esik)"};
  } else {
    // Without brackets the first colon ends the host, so an unbracketed "::1" leaves the host
    // empty and fails below.
    const auto colon = authority.find(':');
    url.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = authority.substr(colon + 1);
      if (port.empty()) return Failure{bad + " (a port 1 és 65535 közé esik)"};
    }
  }
  if (url.host.empty()) return Failure{bad + " (hiányzik a bróker gépének neve)"};
  if (!port.empty()) {
    const auto number = PortNumber(port);
    if (!number) return Failure{bad + " (a port 1 és 65535 közé esik)"};
    url.port = *number;
  }
  if (slash != std::string_view::npos && slash + 1 < rest.size()) {
    const std::string_view prefix = rest.substr(slash + 1);
    if (!GoodPrefix(prefix)) {
      return Failure{bad + " (az előtagban nem lehet üres szint, + és #)"};
    }
    url.prefix = std::string(prefix);
  }
  return url;
}

std::string BrokerUrlText(const BrokerUrl& url) {
  // A host containing a colon is bracketed again. The port and the "/" are always written, even
  // when the prefix is empty.
  const bool v6 = url.host.find(':') != std::string::npos;
  return std::string(url.tls ? kTls : kPlain) + (v6 ? "[" + url.host + "]" : url.host) + ":" +
         std::to_string(url.port) + "/" + url.prefix;
}

}  // namespace vfd
