// The telnet side of RFC 2217: what goes out, what the server's bytes become (data, and the
// answers the panel owes it), byte by byte as a hex line.

#include "serial/telnet.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vfd::telnet
