// The telnet side of RFC 2217: what goes out, what the server's bytes become (data, and the
// answers the panel owes it), byte by byte as a hex line.

#include "core/serial/telnet.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "util/frames.h"

namespace vfd::telnet {
namespace {

using vfd::testing::Bytes;
using vfd::testing::Hex;

TEST(Telnet, RequestsOnTheWire) {
  Bytes data;
  AppendData(data, Hex("02 FF 30 FF FF 03"));
  EXPECT_EQ(data, Hex("02 FF FF 30 FF FF FF FF 03"));
  // WILL binary, suppress-go-ahead, COM-PORT-OPTION; DO binary, suppress-go-ahead.
  EXPECT_EQ(Offer(), Hex("FF FB 00  FF FB 03  FF FB 2C  FF FD 00  FF FD 03"));
  // Speed big-endian, 8 data bits, no parity, one stop bit, no flow control.
  EXPECT_EQ(LineRequests(38400), Hex("FF FA 2C 01 00 00 96 00 FF F0"
                                     "FF FA 2C 02 08 FF F0"
                                     "FF FA 2C 03 01 FF F0"
                                     "FF FA 2C 04 01 FF F0"
                                     "FF FA 2C 05 01 FF F0"));
  // A speed with a 0xFF byte in it goes doubled.
  const Bytes odd = LineRequests(0xFF);
  EXPECT_EQ(Bytes(odd.begin(), odd.begin() + 11), Hex("FF FA 2C 01 00 00 00 FF FF FF F0"));
  EXPECT_EQ(PurgeRequest(), Hex("FF FA 2C 0C 03 FF F0"));
}

TEST(Telnet, ServerBytesBecomeDataAndAnswers) {
  struct Case {
    std::string_view name;
    std::string_view in;
    std::string_view data;
    std::string_view answers;
  };
  const Case cases[] = {
      {"plain data", "02 30 03", "02 30 03", ""},
      {"a doubled 0xFF is one data byte", "30 FF FF 31", "30 FF 31", ""},
      {"agreement to what was offered is not answered", "FF FD 2C FF FD 00 FF FB 00", "", ""},
      {"echo and other options refused", "FF FB 01 FF FD 18 FF FB 05", "",
       "FF FE 01 FF FC 18 FF FE 05"},
      {"an option the server asks for first is agreed", "FF FD 03 FF FD 03", "", ""},
      {"NOP and go-ahead carry nothing", "30 FF F1 31 FF F9 32", "30 31 32", ""},
      {"a subnegotiation is no data", "30 FF FA 2C 65 00 00 96 00 FF F0 31", "30 31", ""},
      {"0xFF doubled inside one", "FF FA 2C 65 00 00 00 FF FF FF F0 30", "30", ""},
      {"another option's subnegotiation", "FF FA 18 01 FF F0 30", "30", ""},
  };
  for (const Case& c : cases) {
    Session session;
    Bytes data;
    Bytes answers;
    session.Take(Hex(c.in), data, answers);
    EXPECT_EQ(data, Hex(c.data)) << c.name;
    EXPECT_EQ(answers, Hex(c.answers)) << c.name;
  }
}

TEST(Telnet, TheComPortAgreedRefusedAndAnswered) {
  Session agreed;
  Bytes data;
  Bytes answers;
  EXPECT_FALSE(agreed.ComPortAgreed());
  // Cut anywhere, even inside a command: the next call completes it.
  const Bytes in = Hex("FF FD 2C FF FA 2C 65 00 00 96 00 FF F0 FF FA 2C 66 08 FF F0 30");
  for (const std::uint8_t byte : in) agreed.Take(std::span(&byte, 1), data, answers);
  EXPECT_TRUE(agreed.ComPortAgreed());
  EXPECT_FALSE(agreed.ComPortRefused());
  EXPECT_TRUE(agreed.Answered(ComPort::kSetBaudRate));
  EXPECT_TRUE(agreed.Answered(ComPort::kSetDataSize));
  EXPECT_FALSE(agreed.Answered(ComPort::kSetParity));
  EXPECT_EQ(data, Hex("30"));
  EXPECT_TRUE(answers.empty());

  Session refused;
  refused.Take(Hex("FF FE 2C"), data, answers);
  EXPECT_TRUE(refused.ComPortRefused());
  EXPECT_FALSE(refused.ComPortAgreed());
  // An option agreed and then switched off is answered once, and not again.
  Session withdrawn;
  answers.clear();
  withdrawn.Take(Hex("FF FB 00 FF FC 00 FF FC 00"), data, answers);
  EXPECT_EQ(answers, Hex("FF FE 00"));
}

Bytes Repeated(std::string_view hex, int times) {
  const Bytes once = Hex(hex);
  Bytes bytes;
  for (int i = 0; i < times; ++i) bytes.insert(bytes.end(), once.begin(), once.end());
  return bytes;
}

// A server that floods commands is owed each answer once; none of it is data.
TEST(Telnet, AFloodOfCommandsIsOwedEachAnswerOnce) {
  struct Case {
    std::string_view name;
    Bytes in;
    std::string_view answers;
  };
  const Case cases[] = {
      {"NOP again and again", Repeated("FF F1", 100000), ""},
      {"a refused option asked for again and again", Repeated("FF FD 05 FF FB 05", 10000),
       "FF FC 05 FF FE 05"},
      // Our own request refused first: its agreement later is answered, then its end.
      {"an option switched off and on for ever", Repeated("FF FC 00 FF FB 00", 10000),
       "FF FD 00 FF FE 00"},
      {"our side's switched off and on for ever", Repeated("FF FE 03 FF FD 03", 10000),
       "FF FB 03 FF FC 03"},
  };
  for (const Case& c : cases) {
    Session session;
    Bytes data;
    Bytes answers;
    session.Take(c.in, data, answers);
    EXPECT_TRUE(data.empty()) << c.name;
    EXPECT_EQ(answers, Hex(c.answers)) << c.name;
  }

  // Every verb for every option, three times over: each answer at most once, and no more
  // than the bound in all.
  Bytes every;
  for (int round = 0; round < 3; ++round) {
    for (int option = 0; option < 256; ++option) {
      for (const std::uint8_t verb : {kWill, kWont, kDo, kDont, kWill, kDo}) {
        every.insert(every.end(), {kIac, verb, static_cast<std::uint8_t>(option)});
      }
    }
  }
  Session session;
  Bytes data;
  Bytes answers;
  session.Take(every, data, answers);
  EXPECT_TRUE(data.empty());
  ASSERT_EQ(answers.size() % 3, 0u);
  EXPECT_LE(answers.size(), kMostAnswerBytes);
  std::set<Bytes> distinct;
  for (std::size_t at = 0; at < answers.size(); at += 3) {
    EXPECT_TRUE(distinct.insert(Bytes(answers.begin() + at, answers.begin() + at + 3)).second)
        << "answered twice at " << at;
  }
}

// A subnegotiation never closed holds no data, whatever comes; once closed, data flows again.
TEST(Telnet, ASubnegotiationNeverClosedIsNoData) {
  Session session;
  Bytes data;
  Bytes answers;
  session.Take(Hex("FF FA 2C"), data, answers);
  session.Take(Repeated("78 02 30 03 FF FF", 20000), data, answers);
  EXPECT_TRUE(data.empty());
  EXPECT_TRUE(answers.empty());
  session.Take(Hex("FF F0 02 30"), data, answers);
  EXPECT_EQ(data, Hex("02 30"));
  // A length beyond any answer's: nothing of it was taken as one.
  EXPECT_FALSE(session.Answered(ComPort::kSetBaudRate));
}

}  // namespace
}  // namespace vfd::telnet
