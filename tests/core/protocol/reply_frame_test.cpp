/*
 * Checks CheckReply, DecodeReply and ChecksumMatches on 16-byte reply frames from WorkedExample
 * and ReplyBytes, most altered one byte at a time. CheckReply takes a read and the selected
 * address and returns one verdict. A frame must pass it before DecodeReply and ChecksumMatches,
 * which take a span of exactly kReplyLength bytes. The checksum characters never change the
 * verdict; only ChecksumMatches reports whether they fit.
 */
#include "core/protocol/reply_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/protocol/hex_line.h"
#include "util/frames.h"

namespace vfd {

namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ReplyBytes;
using testing::WorkedExample;

// at() makes an offset past the end throw.
Bytes With(Bytes bytes, std::size_t offset, std::uint8_t b) {
  bytes.at(offset) = b;
  return bytes;
}

Bytes First(const Bytes& bytes, std::size_t count) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct CheckRow {
  std::string name;
  Bytes read;
  std::uint8_t address;
  ReplyCheck expected;
};

// The rows place STX at offset 0, length at 1-2, function at 3-4, address at 5-6, parameter at
// 7-8, value at 9-12, checksum at 13-14 and ETX at 15. An 8-byte read from address 2 gives
// kWrongAddress, not kTruncated, because its address characters have arrived. Parameter and value
// characters need bits 5 and 4, so 0x10, 0x22, 0x40 and 0x20 fail while 0xF0, 0x7A and 0xBF pass.
TEST(ReplyFrameTest, ChecksEachRuleInByteOrder) {
  const Bytes good = WorkedExample();
  const std::string garbage = "hello, drive 42!";
  const CheckRow rows[] = {
      {"worked example", good, 1, ReplyCheck::kAccepted},
      {"wrong checksum characters", With(With(good, 13, 0x00), 14, 0xFF), 1, ReplyCheck::kAccepted},
      {"address 16", ReplyBytes(16, 2, 500), 16, ReplyCheck::kAccepted},
      {"high bits on parameter and value", With(With(With(good, 7, 0xF0), 9, 0x7A), 12, 0xBF), 1,
       ReplyCheck::kAccepted},
      {"two frames, the first is judged", Joined(good, Bytes(16, 0xEE)), 1, ReplyCheck::kAccepted},
      {"two frames, garbage first", Joined(Bytes(16, 0xEE), good), 1, ReplyCheck::kNoStx},
      {"empty read", {}, 1, ReplyCheck::kTruncated},
      {"STX alone", First(good, 1), 1, ReplyCheck::kTruncated},
      {"15 bytes", First(good, 15), 1, ReplyCheck::kTruncated},
      {"short read, wrong address", First(ReplyBytes(2, 2, 500), 8), 1, ReplyCheck::kWrongAddress},
      {"ETX first", With(good, 0, 0x03), 1, ReplyCheck::kNoStx},
      {"garbage", Bytes(garbage.begin(), garbage.end()), 1, ReplyCheck::kNoStx},
      {"all 0xFF", Bytes(16, 0xFF), 1, ReplyCheck::kNoStx},
      {"length 4", With(good, 2, 0x34), 1, ReplyCheck::kWrongLength},
      {"length high character", With(good, 1, 0x31), 1, ReplyCheck::kWrongLength},
      {"request function code", With(good, 3, 0x35), 1, ReplyCheck::kWrongFunction},
      {"function low character", With(good, 4, 0x35), 1, ReplyCheck::kWrongFunction},
      {"another address", With(good, 6, 0x32), 1, ReplyCheck::kWrongAddress},
      {"address 17 is not 1", ReplyBytes(17, 2, 500), 1, ReplyCheck::kWrongAddress},
      {"no address selected", good, 0, ReplyCheck::kWrongAddress},
      {"parameter without bit 5", With(good, 7, 0x10), 1, ReplyCheck::kBadParameter},
      {"parameter without bit 4", With(good, 8, 0x22), 1, ReplyCheck::kBadParameter},
      {"value 0x40", With(good, 10, 0x40), 1, ReplyCheck::kBadValue},
      {"value blank", With(good, 12, 0x20), 1, ReplyCheck::kBadValue},
      {"no ETX", With(good, 15, 0x00), 1, ReplyCheck::kNoEtx},
      {"ETX one byte late", Joined(First(good, 15), {0x30, 0x03}), 1, ReplyCheck::kNoEtx},
  };
  for (const CheckRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CheckReply(row.read, row.address), row.expected);
  }
}

// Each field comes from the low nibbles of its characters. 0x7A at offset 9 puts A on top of 500
// (0x01F4) for 0xA1F4, and 0xF1, 0xBB give parameter 0x1B.
TEST(ReplyFrameTest, DecodesTheLowNibbleOfEachCharacter) {
  struct Row {
    Bytes frame;
    unsigned parameter;
    unsigned value;
  };
  const Bytes good = WorkedExample();
  const Row rows[] = {
      {good, 2, 500},
      {With(good, 9, 0x7A), 2, 0xA1F4},
      {With(With(good, 7, 0xF1), 8, 0xBB), 0x1B, 500},
      {ReplyBytes(1, 255, 65535), 255, 65535},
      {ReplyBytes(1, 0, 0), 0, 0},
      {ReplyBytes(1, 27, 0x1234), 27, 0x1234},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(CheckReply(row.frame, 1), ReplyCheck::kAccepted);
    // The fixed-extent span needs exactly kReplyLength bytes, which each row's frame has.
    const Reply reply = DecodeReply(std::span<const std::uint8_t, kReplyLength>(row.frame));
    EXPECT_EQ(reply.parameter, row.parameter);
    EXPECT_EQ(reply.value, row.value);
  }
}

// The checksum characters never decide acceptance; the record tells a match from a mismatch.
TEST(ReplyFrameTest, ChecksumMatchesTheRequestRuleOrNot) {
  struct Row {
    Bytes frame;
    bool matches;
  };
  const Bytes good = WorkedExample();  // checksum characters 36 39: the sum is 0x69
  const Row rows[] = {
      {good, true},
      {ReplyBytes(3, 0, 0x00C1), true},
      {With(good, 13, 0x37), false},  // first character off
      {With(good, 14, 0x38), false},  // second character off
      {With(good, 14, 0x79), false},  // right low nibble, wrong character
      {With(good, 12, 0x35), false},  // a value character changed on the line
  };
  for (const Row& row : rows) {
    // The address passed is the low nibble of offset 6, so frames from other drives pass and only
    // the checksum is judged.
    ASSERT_EQ(CheckReply(row.frame, row.frame[6] & 0x0F), ReplyCheck::kAccepted);
    EXPECT_EQ(ChecksumMatches(std::span<const std::uint8_t, kReplyLength>(row.frame)), row.matches)
        << HexLine(row.frame);
  }
}

}  // namespace
}  // namespace vfd
