// The messages' JSON: the fields of a value for each kind of parameter, the status events,
// the texts escaped as JSON wants them and the Hungarian letters kept as UTF-8.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <ostream>
#include <string>
#include <string_view>

#include "services/mqtt/payload.h"
#include "services/mqtt/topics.h"

namespace vfd {
namespace {

// A fixed timestamp handed to every payload builder; each test expects it back unchanged in
// "time", so the builders use the time they are given.
constexpr std::string_view kTime = "2026-12-15T16:40:05.123+01:00";

// Parses a payload and records non-fatal failures if it is not valid JSON, not an object, or spans
// more than one line; it still returns the object so the caller's own expectations also report
// what is missing.
QJsonObject Parsed(const std::string& payload) {
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(payload), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << payload;
  EXPECT_TRUE(document.isObject()) << payload;
  EXPECT_EQ(payload.find('\n'), std::string::npos) << "one line";
  return document.object();
}

// Returns a JSON string as UTF-8 so it compares directly with the table's UTF-8 literals; a
// missing key gives an empty string.
std::string Utf8(const QJsonValue& value) {
  return value.toString().toStdString();
}

struct ValueCase {
  const char* label;  // the test's name: one word
  ValueSample sample;
  std::string_view name;
  std::optional<double> value;  // none: no "value" and no "unit"
  std::string_view unit;
};

// Google Test names each parameterised case with this, so a failure shows the one-word label
// instead of the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* out) {
  *out << c.label;
}

class ValuePayloads : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValuePayloads, CarryTheValueItsNameAndTime) {
  const ValueCase& c = GetParam();
  const QJsonObject json = Parsed(ValuePayload(c.sample, kTime));
  // The default of -1 makes a missing or non-numeric field fail instead of reading as 0.
  EXPECT_EQ(json["address"].toInt(-1), c.sample.address);
  EXPECT_EQ(json["parameter"].toInt(-1), c.sample.parameter);
  EXPECT_EQ(json["raw"].toInt(-1), c.sample.raw);
  EXPECT_EQ(Utf8(json["text"]), c.sample.text);
  EXPECT_EQ(Utf8(json["time"]), kTime);
  EXPECT_EQ(Utf8(json["name"]), c.name);
  // "value" and "unit" must appear together or not at all, decided by whether the case expects a
  // number.
  EXPECT_EQ(json.contains("value"), c.value.has_value());
  EXPECT_EQ(json.contains("unit"), c.value.has_value());
  if (c.value) {
    // Requires a JSON number, not a text such as "50,0", for the scaled value.
    EXPECT_TRUE(json["value"].isDouble());
    EXPECT_DOUBLE_EQ(json["value"].toDouble(), *c.value);
    EXPECT_EQ(Utf8(json["unit"]), c.unit);
  }
}

// The table expects the number to follow the shown text's scale: raw 500 as "50,0Hz" gives 50.0,
// raw 12345 as "123,45%" gives 123.45, and raw 65535, the largest 16-bit value, gives 6553.5; the
// two word parameters carry only text.
INSTANTIATE_TEST_SUITE_P(
    Table, ValuePayloads,
    ::testing::Values(
        ValueCase{"tenths", {3, 2, DriveType::kNbe, 500, "50,0Hz", {}}, "frekvencia", 50.0, "Hz"},
        ValueCase{"hundredths",
                  {1, 6, DriveType::kRza, 12345, "123,45%", {}},
                  "szabályozás alapjel",
                  123.45,
                  "%"},
        ValueCase{
            "whole", {16, 13, DriveType::kRza, 1480, "1480rpm", {}}, "fordulatszám", 1480.0, "rpm"},
        ValueCase{"largest", {2, 3, DriveType::kNbe, 65535, "6553,5A", {}}, "Imotor", 6553.5, "A"},
        ValueCase{"degrees", {2, 21, DriveType::kNbe, 41, "41°C", {}}, "Tborda", 41.0, "°C"},
        ValueCase{"unitless", {2, 10, DriveType::kNbe, 7, "7", {}}, "An. BE2", 7.0, ""},
        ValueCase{
            "state_word", {1, 0, DriveType::kNbe, 0x21, "Megy", {}}, "Státusz", std::nullopt, ""},
        ValueCase{"mode_word",
                  {1, 1, DriveType::kRza, 3, "Előre kód 3", {}},
                  "Üzemmód",
                  std::nullopt,
                  ""}));

// Parameter 40 of an RZA drive has no entry, so only the raw fields remain: no "name", no "value",
// while "raw" still holds 1234.
TEST(ValuePayload, ParameterWithoutARecordHasNoNameNorValue) {
  const QJsonObject json =
      Parsed(ValuePayload({1, 40, DriveType::kRza, 1234, "P40: 1234", {}}, kTime));
  EXPECT_FALSE(json.contains("name"));
  EXPECT_FALSE(json.contains("value"));
  EXPECT_EQ(json["raw"].toInt(), 1234);
}

TEST(ValuePayload, TextIsEscapedAndKeepsItsLetters) {
  const std::string payload =
      ValuePayload({1, 0, DriveType::kNbe, 0, "Külső \"hiba\"\\ 1.\t", {}}, kTime);
  EXPECT_NE(payload.find(R"("text":"Külső \"hiba\"\\ 1.\t")"), std::string::npos) << payload;
  EXPECT_EQ(Utf8(Parsed(payload)["text"]), "Külső \"hiba\"\\ 1.\t");
  // Address 1 parameter 0 of an NBE drive is named "Státusz", as in the state_word row.
  EXPECT_NE(payload.find(R"("name":"Státusz")"), std::string::npos) << payload;
}

struct StatusCase {
  StatusSample sample;
  std::string_view event;
  std::string_view port;  // empty: no "port"
  std::optional<qint64> missed;
  std::optional<qint64> gap;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
  *out << c.event;
}

class StatusPayloads : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusPayloads, NameTheEventAndItsFacts) {
  const StatusCase& c = GetParam();
  const QJsonObject json = Parsed(StatusPayload(c.sample, kTime));
  EXPECT_EQ(Utf8(json["state"]), "online");
  EXPECT_EQ(Utf8(json["event"]), c.event);
  EXPECT_EQ(Utf8(json["time"]), kTime);
  EXPECT_EQ(json.contains("port"), !c.port.empty());
  // With no port both sides are empty, because Utf8 of a missing key gives "".
  EXPECT_EQ(Utf8(json["port"]), c.port);
  EXPECT_EQ(json.contains("missedTicks"), c.missed.has_value());
  // Both defaults are -1, so an absent field matches an absent expectation; only present values
  // are compared.
  EXPECT_EQ(json["missedTicks"].toInteger(-1), c.missed.value_or(-1));
  EXPECT_EQ(json.contains("gapMs"), c.gap.has_value());
  EXPECT_EQ(json["gapMs"].toInteger(-1), c.gap.value_or(-1));
}

using Kind = StatusSample::Kind;
// 4000000000 exceeds a 32-bit signed integer, so "missedTicks" must carry it as a 64-bit integer;
// the port-back case expects its 2500 ms gap as "gapMs": 2500.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusPayloads,
    ::testing::Values(
        StatusCase{{Kind::kSilent, 5, "", {}, {}}, "silent", "", 5, {}},
        StatusCase{{Kind::kAnswering, 4000000000u, "", {}, {}}, "answering", "", 4000000000, {}},
        StatusCase{
            {Kind::kPortLost, 0, "/dev/ttyUSB0", {}, {}}, "port-lost", "/dev/ttyUSB0", {}, {}},
        StatusCase{{Kind::kPortBack, 0, "tcp://10.0.0.9:4001", std::chrono::milliseconds(2500), {}},
                   "port-back",
                   "tcp://10.0.0.9:4001",
                   {},
                   2500},
        StatusCase{
            {Kind::kPortChosen, 0, "/dev/ttyS1", {}, {}}, "port-chosen", "/dev/ttyS1", {}, {}}));

// The online payload carries the dropped count and the given time; the offline payload holds the
// single key "state", so it has no time.
TEST(StatusPayload, OnlineCountsTheDroppedAndOfflineIsTheWill) {
  const QJsonObject online = Parsed(OnlinePayload(12, kTime));
  EXPECT_EQ(Utf8(online["state"]), "online");
  EXPECT_EQ(online["dropped"].toInteger(-1), 12);
  EXPECT_EQ(Utf8(online["time"]), kTime);
  const QJsonObject offline = Parsed(OfflinePayload());
  EXPECT_EQ(Utf8(offline["state"]), "offline");
  EXPECT_EQ(offline.size(), 1);
}

// Topics are prefix/address/parameter in decimal; addresses 1 and 10 must give different topics
// for the same parameter.
TEST(Topics, OnePerDriveAndParameterBesideTheStatus) {
  EXPECT_EQ(ValueTopic("hall/line3", 3, 2), "hall/line3/3/2");
  EXPECT_EQ(ValueTopic("p", 16, 27), "p/16/27");
  EXPECT_EQ(StatusTopic("hall/line3"), "hall/line3/status");
  EXPECT_NE(ValueTopic("p", 1, 0), ValueTopic("p", 10, 0));
}

}  // namespace
}  // namespace vfd
