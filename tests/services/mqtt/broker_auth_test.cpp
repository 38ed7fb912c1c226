// The broker's user name and password: from the file's text, a file others may read refused,
// and from the environment.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "services/mqtt/broker_auth.h"

namespace vfd {
namespace {

struct AuthCase {
  std::string_view text;
  std::optional<BrokerAuth> auth;  // none: refused
};

// Named by their text, its line ends written out.
void PrintTo(const AuthCase& c, std::ostream* out) {
  if (c.text.empty()) *out << "(empty)";
  for (const char letter : c.text) {
    if (letter == '\n') {
      *out << "\\n";
    } else if (letter == '\r') {
      *out << "\\r";
    } else {
      *out << letter;
    }
  }
}

class AuthTexts : public ::testing::TestWithParam<AuthCase> {};

TEST_P(AuthTexts, GiveTheUserAndPassword) {
  const auto parsed = ParseAuthText(GetParam().text);
  if (!GetParam().auth) {
    ASSERT_FALSE(parsed) << "taken: " << parsed->user << " / " << parsed->password;
    EXPECT_NE(parsed.Reason().find("felhasználó"), std::string::npos) << parsed.Reason();
    return;
  }
  ASSERT_TRUE(parsed) << parsed.Reason();
  EXPECT_EQ(*parsed, *GetParam().auth);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AuthTexts,
    ::testing::Values(AuthCase{"panel:titok", BrokerAuth{"panel", "titok"}},
                      AuthCase{"panel:titok\n", BrokerAuth{"panel", "titok"}},
                      AuthCase{"panel:ti:tok\r\n", BrokerAuth{"panel", "ti:tok"}},
                      AuthCase{"panel\ntitok:kettőspont\n",
                               BrokerAuth{"panel", "titok:kettőspont"}},
                      AuthCase{"panel\r\ntitok\r\n", BrokerAuth{"panel", "titok"}},
                      AuthCase{"panel:", BrokerAuth{"panel", ""}}, AuthCase{"panel", std::nullopt},
                      AuthCase{":titok", std::nullopt}, AuthCase{"", std::nullopt},
                      AuthCase{"\ntitok", std::nullopt},
                      AuthCase{"panel\ntitok\nmore", std::nullopt}));

class AuthFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/broker_auth_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = name;
    std::ofstream(path_) << "panel:titok\n";
  }
  void TearDown() override { unlink(path_.c_str()); }
  std::string path_;
};

TEST_F(AuthFile, OnlyTheOwnersFileIsRead) {
  struct Mode {
    mode_t mode;
    bool taken;
  };
  for (const Mode m : {Mode{0600, true}, Mode{0400, true}, Mode{0640, false}, Mode{0604, false},
                       Mode{0644, false}}) {
    ASSERT_EQ(chmod(path_.c_str(), m.mode), 0);
    const auto read = ReadAuthFile(path_);
    EXPECT_EQ(static_cast<bool>(read), m.taken) << std::oct << m.mode << " " << read.Reason();
    if (read) {
      EXPECT_EQ(*read, (BrokerAuth{"panel", "titok"}));
    } else {
      EXPECT_NE(read.Reason().find("chmod 600"), std::string::npos) << read.Reason();
    }
  }
}

TEST_F(AuthFile, AMissingFileIsNamed) {
  const auto read = ReadAuthFile(path_ + ".none");
  ASSERT_FALSE(read);
  EXPECT_NE(read.Reason().find(path_ + ".none"), std::string::npos) << read.Reason();
}

TEST(AuthFromEnvironment, NeedsTheUser) {
  EXPECT_EQ(AuthFromEnvironment(nullptr, "titok"), std::nullopt);
  EXPECT_EQ(AuthFromEnvironment("", "titok"), std::nullopt);
  EXPECT_EQ(AuthFromEnvironment("panel", nullptr), (BrokerAuth{"panel", ""}));
  EXPECT_EQ(AuthFromEnvironment("panel", "titok"), (BrokerAuth{"panel", "titok"}));
}

}  // namespace
}  // namespace vfd
