// The broker's address as the command line gives it: what is taken, and why the rest is not.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "services/mqtt/broker_url.h"

namespace vfd {
namespace {

struct GoodUrl {
  std::string_view text;
  BrokerUrl url;
};

// Named by their text in the test's name.
void PrintTo(const GoodUrl& c, std::ostream* out) {
  *out << c.text;
}

class GoodUrls : public ::testing::TestWithParam<GoodUrl> {};

TEST_P(GoodUrls, AreTaken) {
  const auto parsed = ParseBrokerUrl(GetParam().text);
  ASSERT_TRUE(parsed) << parsed.Reason();
  EXPECT_EQ(*parsed, GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodUrls,
    ::testing::Values(GoodUrl{"mqtt://broker.plant/line3", {false, "broker.plant", 1883, "line3"}},
                      GoodUrl{"mqtt://10.0.0.5:1884/hall/line3",
                              {false, "10.0.0.5", 1884, "hall/line3"}},
                      GoodUrl{"mqtts://broker.plant/line3", {true, "broker.plant", 8883, "line3"}},
                      GoodUrl{"mqtts://broker.plant:443/a", {true, "broker.plant", 443, "a"}},
                      GoodUrl{"mqtt://[::1]:1885/x", {false, "::1", 1885, "x"}},
                      GoodUrl{"mqtt://[fe80::2]/x", {false, "fe80::2", 1883, "x"}},
                      GoodUrl{"mqtt://host", {false, "host", 1883, "drive-panel"}},
                      GoodUrl{"mqtt://host/", {false, "host", 1883, "drive-panel"}},
                      GoodUrl{"mqtt://host:65535/gép", {false, "host", 65535, "gép"}}));

struct BadUrl {
  std::string_view text;
  std::string_view why;  // part of the reason
};

void PrintTo(const BadUrl& c, std::ostream* out) {
  *out << c.text;
}

class BadUrls : public ::testing::TestWithParam<BadUrl> {};

TEST_P(BadUrls, AreRefusedWithTheirReason) {
  const auto parsed = ParseBrokerUrl(GetParam().text);
  ASSERT_FALSE(parsed);
  EXPECT_NE(parsed.Reason().find("Hibás MQTT-cím: \"" + std::string(GetParam().text) + "\""),
            std::string::npos)
      << parsed.Reason();
  EXPECT_NE(parsed.Reason().find(GetParam().why), std::string::npos) << parsed.Reason();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadUrls,
    ::testing::Values(
        BadUrl{"broker.plant/line3", "mqtt://GÉP[:PORT]/ELŐTAG"},
        BadUrl{"tcp://broker:1883/x", "mqtt://GÉP[:PORT]/ELŐTAG"},
        BadUrl{"MQTT://broker/x", "mqtt://GÉP[:PORT]/ELŐTAG"}, BadUrl{"mqtt:///x", "gépének neve"},
        BadUrl{"mqtt://:1883/x", "gépének neve"}, BadUrl{"mqtt://host:0/x", "1 és 65535"},
        BadUrl{"mqtt://host:65536/x", "1 és 65535"}, BadUrl{"mqtt://host:/x", "1 és 65535"},
        BadUrl{"mqtt://host:12a/x", "1 és 65535"}, BadUrl{"mqtt://[::1:1883/x", "hiányzik a ]"},
        BadUrl{"mqtt://[::1]x/x", "] után"}, BadUrl{"mqtt://user:secret@host/x", "--mqtt-auth"},
        BadUrl{"mqtt://host/a/+/b", "+ és #"}, BadUrl{"mqtt://host/a//b", "üres szint"},
        BadUrl{"mqtt://host//a", "üres szint"}, BadUrl{"mqtt://host/a/", "üres szint"},
        BadUrl{"mqtt://host/a?x=1", "? és #"}, BadUrl{"mqtt://host/a#", "? és #"}));

TEST(BrokerUrlText, ReadsBackAsItIsTaken) {
  for (const std::string_view text : {"mqtt://broker.plant:1883/line3",
                                      "mqtts://10.0.0.5:8883/hall/line3", "mqtt://[::1]:1885/x"}) {
    const auto parsed = ParseBrokerUrl(text);
    ASSERT_TRUE(parsed) << parsed.Reason();
    EXPECT_EQ(BrokerUrlText(*parsed), text);
  }
}

}  // namespace
}  // namespace vfd
