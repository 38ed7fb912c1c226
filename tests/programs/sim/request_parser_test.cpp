/*
 * Feeds request frames to the parser in the ways they can arrive and checks which requests come
 * out. A table of streams, from single good frames to corrupted, cut-off and foreign ones, runs
 * whole, byte by byte and split in two at every point, so the result cannot depend on how reads
 * chunk the input. Small builders make frames with chosen fields and a correct checksum, so each
 * case breaks exactly one rule. Further tests cover the discard counters, waiting for a frame's
 * tail, Reset, and reading the request record.
 */
#include "programs/sim/request_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "core/protocol/nibble.h"
#include "frames.h"
#include "programs/sim/reply_frame.h"

namespace vfd::sim {
namespace {

using testing::Analog;
using testing::Bytes;
using testing::Digital;
using testing::Join;

// A frame with any length byte, function code and fields, and a correct checksum.
Bytes Raw(std::uint8_t length, std::uint8_t function, std::uint8_t command,
          std::initializer_list<std::uint8_t> valueNibbles) {
  // After STX come length, function, address 1, parameter 2 and command, each as a high and a low
  // character, then one character per value nibble.
  Bytes f{kStx};
  for (std::uint8_t b : {length, function, std::uint8_t{1}, std::uint8_t{2}, command}) {
    f.push_back(HighChar(b));
    f.push_back(LowChar(b));
  }
  for (std::uint8_t v : valueNibbles) f.push_back(NibbleChar(v));
  std::uint8_t sum = 0;
  // The checksum is the byte sum of everything so far, STX included, kept modulo 256 and written
  // as two characters before ETX.
  for (std::uint8_t b : f) sum = static_cast<std::uint8_t>(sum + b);
  f.push_back(HighChar(sum));
  f.push_back(LowChar(sum));
  f.push_back(kEtx);
  return f;
}

// Puts a correct checksum back after a field was changed.
Bytes Reseal(Bytes f) {
  std::uint8_t sum = 0;
  // The last three bytes are the two checksum characters and ETX, so they stay out of the sum.
  for (std::size_t i = 0; i + 3 < f.size(); ++i) sum = static_cast<std::uint8_t>(sum + f[i]);
  f[f.size() - 3] = HighChar(sum);
  f[f.size() - 2] = LowChar(sum);
  return f;
}

Bytes With(Bytes f, std::size_t at, std::uint8_t b) {
  f[at] = b;
  return f;
}

Bytes Head(const Bytes& f, std::size_t n) {
  return {f.begin(), f.begin() + static_cast<long>(n)};
}

// 0x48 is digital 8 on, and 0x81 and 0x83 are analog setpoints 1 and 3. The third is 32 bits wide,
// so it keeps the sign of -4096, and the last uses the highest address and parameter.
const Request kStopOn{1, 2, 0x48, 0, 0};
const Request kSetpoint500{1, 2, 0x81, 500, 16};
const Request kPositionMinus4096{1, 2, 0x83, 0xFFFFF000u, 32};
const Request kRegulationMax{16, 27, 0x82, 0xFFFF, 16};

struct ParserCase {
  std::string name;
  Bytes input;
  std::vector<Request> expected;
};

// A good frame follows each broken one to show the parser resynchronises. In a 14-byte frame, byte
// 12 is a checksum character and byte 8 a field character, resealed so only its non-nibble value
// is wrong. A 13-byte Head leaves out ETX.
std::vector<ParserCase> Cases() {
  const Bytes stop = Digital(8, true);
  const Bytes setpoint = Analog(1, 500);
  const Bytes position = Analog(3, static_cast<std::uint32_t>(-4096));
  const Bytes regulation = Analog(2, 0xFFFF, 16, 27);
  const ReplyFrame reply = BuildReply(1, 2, 500);
  return {
      {"Digital14Bytes", stop, {kStopOn}},
      {"Analog18Bytes", setpoint, {kSetpoint500}},
      {"Analog22Bytes", position, {kPositionMinus4096}},
      {"HighAddressAndParameter", regulation, {kRegulationMax}},
      {"AllLengthsBackToBack",
       Join({stop, setpoint, position}),
       {kStopOn, kSetpoint500, kPositionMinus4096}},
      {"GarbageBefore", Join({{0x00, 0xFF, 0x30, 0x03, 0x41}, stop}), {kStopOn}},
      {"GarbageBetween", Join({stop, {'x', 0x03, 0x35, 0x30}, setpoint}), {kStopOn, kSetpoint500}},
      {"StrayStxBefore", Join({{kStx, kStx, 0x30}, stop}), {kStopOn}},
      {"BadChecksum", Join({With(stop, 12, 0x3F), setpoint}), {kSetpoint500}},
      {"WrongFunctionCode", Join({Raw(4, 0x55, 0x48, {}), setpoint}), {kSetpoint500}},
      {"LengthFive", Join({Raw(5, 0x54, 0x81, {0, 0}), stop}), {kStopOn}},
      {"LengthZero", Join({Raw(0, 0x54, 0x00, {}), stop}), {kStopOn}},
      {"MissingEtx", Join({Head(stop, 13), setpoint}), {kSetpoint500}},
      {"EtxOneLate", Join({Head(stop, 13), {0x30, kEtx}, setpoint}), {kSetpoint500}},
      {"CutShortByNextFrame", Join({Head(position, 5), stop}), {kStopOn}},
      {"FieldByteNotNibbleCharacter",
       Join({Reseal(With(stop, 8, 0x42)), setpoint}),
       {kSetpoint500}},
      {"DigitalCommandWithValue", Join({Raw(6, 0x54, 0x48, {0, 0, 0, 1}), stop}), {kStopOn}},
      {"AnalogSetpointWithoutValue", Join({Raw(4, 0x54, 0x81, {}), stop}), {kStopOn}},
      {"OwnReplyEchoedBack", Join({Bytes(reply.begin(), reply.end()), stop}), {kStopOn}},
  };
}

void PrintTo(const ParserCase& c, std::ostream* out) {
  *out << c.name;
}

class ParserTable : public ::testing::TestWithParam<ParserCase> {};

TEST_P(ParserTable, WholeStream) {
  RequestParser parser;
  EXPECT_EQ(parser.Feed(GetParam().input), GetParam().expected);
}

// One byte per Feed call makes the parser hold every partial-frame state between calls.
TEST_P(ParserTable, ByteByByte) {
  RequestParser parser;
  std::vector<Request> got;
  for (std::uint8_t b : GetParam().input) {
    for (const Request& r : parser.Feed(std::span(&b, 1))) got.push_back(r);
  }
  EXPECT_EQ(got, GetParam().expected);
}

// Each cut gets a fresh parser, so no earlier attempt leaves state behind.
TEST_P(ParserTable, SplitInTwoAnywhere) {
  const Bytes& input = GetParam().input;
  for (std::size_t cut = 1; cut < input.size(); ++cut) {
    RequestParser parser;
    std::vector<Request> got = parser.Feed(std::span(input).first(cut));
    for (const Request& r : parser.Feed(std::span(input).subspan(cut))) got.push_back(r);
    EXPECT_EQ(got, GetParam().expected) << "cut after " << cut << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, ParserTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ParserCase>& c) {
                           return c.param.name;
                         });

TEST(RequestParser, CountsWhatItThrowsAway) {
  RequestParser parser;
  // Only the frame with the bad checksum counts as rejected. The leading bytes are just dropped,
  // and the final good frame adds to neither count.
  parser.Feed(Join({{0x00, 0xFF, 0x30}, With(Digital(8, true), 12, 0x3F), Digital(1, true)}));
  EXPECT_EQ(parser.RejectedFrames(), 1u);
  // Three garbage bytes and the whole broken frame (its STX, then the rest as garbage).
  EXPECT_EQ(parser.DroppedBytes(), 3u + 14u);
}

// Seventeen bytes of an 18-byte frame are held, not dropped, until the lone ETX completes it.
TEST(RequestParser, WaitsForTheRestOfAFrame) {
  RequestParser parser;
  const Bytes setpoint = Analog(1, 500);
  EXPECT_TRUE(parser.Feed(Head(setpoint, 17)).empty());
  EXPECT_EQ(parser.DroppedBytes(), 0u);
  const std::uint8_t etx = kEtx;
  EXPECT_EQ(parser.Feed(std::span(&etx, 1)), std::vector<Request>{kSetpoint500});
}

// After Reset, the remaining eight bytes no longer follow an STX, so nothing comes out of them.
TEST(RequestParser, ResetForgetsAPartFrame) {
  RequestParser parser;
  const Bytes setpoint = Analog(1, 500);
  parser.Feed(Head(setpoint, 10));
  parser.Reset();
  EXPECT_TRUE(parser.Feed(std::span(setpoint).subspan(10)).empty());
}

// A 32-bit value reads back signed, and command byte 0 is described as idle.
TEST(Request, ReadsTheCommandByte) {
  EXPECT_TRUE(kStopOn.IsOn());
  EXPECT_FALSE(kStopOn.IsAnalog());
  EXPECT_EQ(kStopOn.Number(), 8u);
  EXPECT_TRUE(kSetpoint500.IsAnalog());
  EXPECT_EQ(kPositionMinus4096.SignedValue(), -4096);
  EXPECT_EQ(DescribeRequest(kStopOn), "adr 1 par 2 digital 8 on");
  EXPECT_EQ(DescribeRequest(kPositionMinus4096), "adr 1 par 2 analog 3 = -4096");
  EXPECT_EQ(DescribeRequest(Request{1, 2, 0, 0, 0}), "adr 1 par 2 idle");
}

}  // namespace
}  // namespace vfd::sim
