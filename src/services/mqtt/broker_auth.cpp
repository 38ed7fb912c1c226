/*
 * Reads the broker's credentials from text or from a file, refusing a file that group or others
 * may read. It also builds credentials from environment values when a user is given.
 */
#include "services/mqtt/broker_auth.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vfd {

namespace {

// A file larger than this is refused as unreadable.
constexpr std::size_t kMostAuthBytes = 4096;

std::string_view WithoutLineEnd(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

Result<BrokerAuth> ParseAuthText(std::string_view text) {
  const std::string bad =
      "A bróker azonosító fájlja \"felhasználó:jelszó\" sort vagy két sort (felhasználó, jelszó) "
      "tartalmaz";
  // Only one final newline is dropped, so "u:p\n" is one line and "u\np\n" two. A blank trailing
  // line, as in "u\np\n\n", leaves a newline in the password and fails.
  if (text.ends_with('\n')) text.remove_suffix(1);
  const auto newline = text.find('\n');
  BrokerAuth auth;
  if (newline == std::string_view::npos) {
    const std::string_view line = WithoutLineEnd(text);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return Failure{bad};
    // Splits at the first colon, so the password may contain colons: "u:a:b" gives password "a:b".
    auth = {std::string(line.substr(0, colon)), std::string(line.substr(colon + 1))};
  } else {
    const std::string_view password = text.substr(newline + 1);
    if (password.find('\n') != std::string_view::npos) return Failure{bad};
    auth = {std::string(WithoutLineEnd(text.substr(0, newline))),
            std::string(WithoutLineEnd(password))};
  }
  // An empty password is accepted; only the user must be present.
  if (auth.user.empty()) return Failure{bad + " (a felhasználó üres)"};
  return auth;
}

Result<BrokerAuth> ReadAuthFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::is_regular_file(status)) {
    return Failure{"A bróker azonosító fájlja nem olvasható: " + path};
  }
  // Permissions are checked before the file is opened, so a file that others may read is refused
  // without being read.
  if ((status.permissions() & (fs::perms::group_read | fs::perms::others_read)) !=
      fs::perms::none) {
    return Failure{"A bróker azonosító fájlját más is olvashatja, mint a tulajdonosa: " + path +
                   " (chmod 600)"};
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // The whole file is read first, and its size is checked afterwards.
  if (!file || text.str().size() > kMostAuthBytes) {
    return Failure{"A bróker azonosító fájlja nem olvasható: " + path};
  }
  auto auth = ParseAuthText(text.str());
  if (!auth) return Failure{auth.Reason() + ": " + path};
  return auth;
}

std::optional<BrokerAuth> AuthFromEnvironment(const char* user, const char* password) {
  // An unset or empty user means no credentials, whatever the password; an unset password becomes
  // empty.
  if (user == nullptr || *user == '\0') return std::nullopt;
  return BrokerAuth{user, password != nullptr ? password : ""};
}

}  // namespace vfd
