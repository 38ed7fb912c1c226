// The reply assembler: bytes judged in order of arrival across reads.

#include "core/protocol/reply_assembler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/hex_line.h"
#include "util/frames.h"

namespace vfd {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::ReplyBytes;
using testing::WorkedExample;

// Copies bytes [from, to), used to cut a frame into reads.
Bytes Part(const Bytes& bytes, std::size_t from, std::size_t to) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Returns a copy with one byte replaced; at() makes an offset past the end throw.
Bytes With(Bytes bytes, std::size_t offset, std::uint8_t b) {
  bytes.at(offset) = b;
  return bytes;
}

// Reads in the order they arrive, the verdict on each, and the frame accepted at the end.
struct Row {
  std::string name;
  // Each read goes to one Take call, and verdicts match reads by index. The frame is the one
  // accepted last, or nullopt when none is accepted.
  std::vector<Bytes> reads;
  std::vector<ReplyCheck> verdicts;
  std::optional<Bytes> frame;
};

TEST(ReplyAssemblerTest, JudgesBytesInOrderOfArrivalAcrossReads) {
  // A 16-byte reply for address 1, cut by the rows at offsets up to 16.
  const Bytes good = WorkedExample();
  const Bytes other = ReplyBytes(1, 0x10, 0x0000);
  // Holds no STX, so alone it gives kNoStx. After a 15-byte head its FF lands where the ETX
  // belongs, which gives kNoEtx instead.
  const Bytes noise = Hex("FF 00 41 03 30");
  using C = ReplyCheck;
  // A read that ends a frame early yields kTruncated. The verdict that decides comes with the read
  // that completes or breaks the frame, as when noise follows a 15-byte head.
  const Row rows[] = {
      {"whole", {good}, {C::kAccepted}, good},
      {"three pieces",
       {Part(good, 0, 5), Part(good, 5, 11), Part(good, 11, 16)},
       {C::kTruncated, C::kTruncated, C::kAccepted},
       good},
      {"STX alone, then the rest",
       {Part(good, 0, 1), Part(good, 1, 16)},
       {C::kTruncated, C::kAccepted},
       good},
      {"noise before it in the same read", {Joined({noise, good})}, {C::kAccepted}, good},
      {"noise alone", {noise}, {C::kNoStx}, std::nullopt},
      {"another drive's reply, then ours",
       {ReplyBytes(2, 2, 700), good},
       {C::kWrongAddress, C::kAccepted},
       good},
      {"no ETX", {With(good, 15, 0x00)}, {C::kNoEtx}, std::nullopt},
      {"a bad value character", {With(good, 10, 0x40)}, {C::kBadValue}, std::nullopt},
      // A head whose tail never came is not completed by the next reply's bytes.
      {"cut after 8 bytes, then a whole reply",
       {Part(other, 0, 8), good},
       {C::kTruncated, C::kAccepted},
       good},
      // The next reply's STX lands where the checksum characters stand, which pass anything.
      {"cut after 13 bytes, then a whole reply",
       {Part(other, 0, 13), good},
       {C::kTruncated, C::kAccepted},
       good},
      {"cut after 15 bytes, then a whole reply in pieces",
       {Part(other, 0, 15), Part(good, 0, 9), Part(good, 9, 16)},
       {C::kTruncated, C::kTruncated, C::kAccepted},
       good},
      {"cut after 15 bytes, then noise",
       {Part(other, 0, 15), noise},
       {C::kTruncated, C::kNoEtx},
       std::nullopt},
      {"split between the address characters",
       {Part(other, 0, 6), Part(other, 6, 16)},
       {C::kTruncated, C::kAccepted},
       other},
      {"two in one read: the first", {Joined({good, other})}, {C::kAccepted}, good},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(row.reads.size(), row.verdicts.size());
    // A fresh assembler for each row, so no pending bytes carry over between rows.
    ReplyAssembler assembler;
    std::optional<Bytes> accepted;
    for (std::size_t i = 0; i < row.reads.size(); ++i) {
      const ReplyCheck verdict = assembler.Take(row.reads[i], 1);
      EXPECT_EQ(verdict, row.verdicts[i]) << "read " << i;
      // Each row accepts at most once, so this copy is the frame compared below.
      if (verdict == C::kAccepted)
        accepted = Bytes(assembler.Frame().begin(), assembler.Frame().end());
    }
    ASSERT_EQ(accepted.has_value(), row.frame.has_value());
    if (accepted) {
      // Compared as hex text so a failure shows the bytes.
      EXPECT_EQ(HexLine(*accepted), HexLine(*row.frame));
    }
  }
}

// One reply a read: a second whole one behind it is dropped, a frame under way is kept.
TEST(ReplyAssemblerTest, BehindAnAcceptedFrameOnlyAFrameUnderWayIsKept) {
  const Bytes good = WorkedExample();
  const Bytes next = ReplyBytes(1, 3, 700);
  ReplyAssembler assembler;
  // A read holding two whole replies yields only the first, and the empty Pending shows the second
  // whole one was dropped.
  ASSERT_EQ(assembler.Take(Joined({good, next}), 1), ReplyCheck::kAccepted);
  EXPECT_EQ(HexLine(assembler.Frame()), HexLine(good));
  EXPECT_TRUE(assembler.Pending().empty());

  // Nine bytes of the next reply behind an accepted one stay pending, and the remaining seven
  // complete it in the next Take.
  ASSERT_EQ(assembler.Take(Joined({good, Part(next, 0, 9)}), 1), ReplyCheck::kAccepted);
  EXPECT_EQ(HexLine(assembler.Frame()), HexLine(good));
  EXPECT_EQ(HexLine(assembler.Pending()), HexLine(Part(next, 0, 9)));
  ASSERT_EQ(assembler.Take(Part(next, 9, 16), 1), ReplyCheck::kAccepted);
  EXPECT_EQ(HexLine(assembler.Frame()), HexLine(next));
}

TEST(ReplyAssemblerTest, AFrameUnderWayKeepsItsBytesAndTheAddressOfItsArrival) {
  const Bytes fromTwo = ReplyBytes(2, 2, 700);
  ReplyAssembler assembler;
  // These four bytes are the STX, the length and one function character, with no address yet, so
  // address 1 gives only kTruncated and they stay pending.
  EXPECT_EQ(assembler.Take(Part(fromTwo, 0, 4), 1), ReplyCheck::kTruncated);
  EXPECT_EQ(HexLine(assembler.Pending()), HexLine(Part(fromTwo, 0, 4)));
  // The address characters are judged against the address in use when they arrive.
  EXPECT_EQ(assembler.Take(Part(fromTwo, 4, 10), 1), ReplyCheck::kWrongAddress);
  // The wrong address cleared the pending bytes, so the same head read again under address 2
  // starts afresh and is accepted.
  EXPECT_TRUE(assembler.Pending().empty());
  EXPECT_EQ(assembler.Take(Part(fromTwo, 0, 4), 2), ReplyCheck::kTruncated);
  EXPECT_EQ(assembler.Take(Part(fromTwo, 4, 16), 2), ReplyCheck::kAccepted);
}

// Whatever the bytes and however they are cut into reads, an accepted frame passes the
// reply check and is a run of bytes that followed one another on the line.
TEST(ReplyAssemblerTest, AcceptsOnlyRunsOfTheStreamThatPassTheCheck) {
  const Bytes good = WorkedExample();
  // A fixed-seed linear congruential generator keeps the rounds reproducible; next returns the
  // upper bits of the state.
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  int accepted = 0;
  for (int round = 0; round < 2000; ++round) {
    Bytes stream;
    // Each stream of at least 64 bytes mixes whole replies, heads of 1 to 15 bytes, lone STX bytes
    // and random bytes.
    while (stream.size() < 64) {
      switch (next() % 4) {
        case 0:
          stream.insert(stream.end(), good.begin(), good.end());
          break;
        case 1:
          stream.insert(stream.end(), good.begin(), good.begin() + 1 + next() % 15);
          break;
        case 2:
          stream.push_back(kStx);
          break;
        default:
          stream.push_back(static_cast<std::uint8_t>(next()));
      }
    }
    ReplyAssembler assembler;
    std::size_t at = 0;
    while (at < stream.size()) {
      // Reads of 1 to 20 bytes, the last one cut at the stream's end.
      const std::size_t length = std::min<std::size_t>(1 + next() % 20, stream.size() - at);
      const Bytes read = Part(stream, at, at + length);
      at += length;
      if (assembler.Take(read, 1) != ReplyCheck::kAccepted) continue;
      ++accepted;
      const Bytes frame(assembler.Frame().begin(), assembler.Frame().end());
      ASSERT_EQ(CheckReply(frame, 1), ReplyCheck::kAccepted);
      // std::search returns its end, the read position, when the frame is not found among the
      // bytes read so far, so the frame must be a contiguous run of them.
      ASSERT_NE(std::search(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                            frame.begin(), frame.end()),
                stream.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  // More than 1000 acceptances over 2000 rounds keep the checks above from passing with nothing
  // accepted.
  EXPECT_GT(accepted, 1000);
}

}  // namespace
}  // namespace vfd
