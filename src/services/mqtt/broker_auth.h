#pragma once
// The broker's user name and password: from a file only its owner may read, or from the
// environment, never from the command line, where any user of the machine can read them.

#include <optional>
#include <string>
#include <string_view>

#include "core/base/result.h"

namespace vfd {

inline constexpr std::string_view kMqttUserVariable = "DRIVE_PANEL_MQTT_USER";
inline constexpr std::string_view kMqttPasswordVariable = "DRIVE_PANEL_MQTT_PASSWORD";

struct BrokerAuth {
  std::string user;
  std::string password;
  bool operator==(const BrokerAuth&) const = default;
};

// "user:password" on one line, or the user on the first line and the password on the
// second; a line's end (LF or CR LF) is not part of them. The reason, in Hungarian, otherwise.
Result<BrokerAuth> ParseAuthText(std::string_view text);

// The file's name and password; refused when its group or others may read it.
Result<BrokerAuth> ReadAuthFile(const std::string& path);

// The values of the two variables (null when unset); none without a user.
std::optional<BrokerAuth> AuthFromEnvironment(const char* user, const char* password);

}  // namespace vfd
