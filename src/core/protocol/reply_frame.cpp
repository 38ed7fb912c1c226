/*
 * Judges a reply frame against its fixed layout, byte by byte. ExamineReplyByte holds the rule for
 * each offset, and CheckReply applies it to one read in order, stopping at the first refusal.
 * DecodeReply takes the parameter and value from the low nibbles of an accepted frame, and
 * ChecksumMatches recomputes the sum apart from acceptance.
 */
#include "core/protocol/reply_frame.h"

#include "core/protocol/checksum.h"
#include "core/protocol/nibble.h"

namespace vfd {

namespace {

// Bits 4 and 5 set: the nibble characters, and also 0x70-0x7F, 0xB0-0xBF, 0xF0-0xFF.
constexpr bool CarriesNibble(std::uint8_t b) {
  // Such a byte decodes by its low four bits alone, so 0x7A counts as 10.
  return (b & 0x30) == 0x30;
}

}  // namespace

ReplyCheck ExamineReplyByte(std::size_t offset, std::uint8_t b, std::uint8_t driveAddress,
                            AskedParameter parameter) {
  auto require = [](bool ok, ReplyCheck refusal) { return ok ? ReplyCheck::kAccepted : refusal; };
  switch (offset) {
    case 0:
      return require(b == kStx, ReplyCheck::kNoStx);
    case 1:
      return require(b == HighChar(kReplyDataLength), ReplyCheck::kWrongLength);
    case 2:
      return require(b == LowChar(kReplyDataLength), ReplyCheck::kWrongLength);
    case 3:
      return require(b == HighChar(kReplyFunction), ReplyCheck::kWrongFunction);
    case 4:
      return require(b == LowChar(kReplyFunction), ReplyCheck::kWrongFunction);
    case 5:
      return require(b == HighChar(driveAddress), ReplyCheck::kWrongAddress);
    case 6:
      return require(b == LowChar(driveAddress), ReplyCheck::kWrongAddress);
    case 7:
    case 8: {
      if (!CarriesNibble(b)) return ReplyCheck::kBadParameter;
      if (!parameter) return ReplyCheck::kAccepted;
      // Compared as it is decoded: by the low four bits.
      const unsigned asked = offset == 7 ? *parameter >> 4 : *parameter & 0x0Fu;
      return require((b & 0x0Fu) == asked, ReplyCheck::kWrongParameter);
    }
    case 9:
    case 10:
    case 11:
    case 12:
      return require(CarriesNibble(b), ReplyCheck::kBadValue);
    case 15:
      return require(b == kEtx, ReplyCheck::kNoEtx);
    default:
      return ReplyCheck::kAccepted;  // 13 and 14: checksum characters are not examined
  }
}

ReplyCheck CheckReply(std::span<const std::uint8_t> read, std::uint8_t driveAddress) {
  // Bytes past the sixteenth are not looked at.
  const std::size_t count = read.size() < kReplyLength ? read.size() : kReplyLength;
  for (std::size_t offset = 0; offset < count; ++offset) {
    const ReplyCheck check = ExamineReplyByte(offset, read[offset], driveAddress);
    if (check != ReplyCheck::kAccepted) return check;
  }
  // An empty read examines nothing and comes back kTruncated.
  return count < kReplyLength ? ReplyCheck::kTruncated : ReplyCheck::kAccepted;
}

Reply DecodeReply(std::span<const std::uint8_t, kReplyLength> frame) {
  auto nibble = [&](std::size_t offset) { return static_cast<unsigned>(frame[offset] & 0x0F); };
  // Characters '1' ';' at 7-8 give parameter 0x1B.
  return Reply{
      static_cast<std::uint8_t>(nibble(7) << 4 | nibble(8)),
      static_cast<std::uint16_t>(nibble(9) << 12 | nibble(10) << 8 | nibble(11) << 4 | nibble(12)),
  };
}

bool ChecksumMatches(std::span<const std::uint8_t, kReplyLength> frame) {
  // Offset 13: the sum covers bytes 0..12, STX included.
  constexpr std::size_t kChecksumAt = kReplyLength - 3;
  const std::uint8_t sum = FrameChecksum(frame.first<kChecksumAt>());
  return frame[kChecksumAt] == HighChar(sum) && frame[kChecksumAt + 1] == LowChar(sum);
}

}  // namespace vfd
