#pragma once
// The drive's reply frame: which bytes make it acceptable, and the two values it carries.
// STX, length 5, function code 0x74, drive address, reply parameter, a 16-bit value (four
// nibble characters), two checksum characters that are never examined, ETX.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/protocol/wire.h"

namespace vfd {

// The outcome of the check: acceptance, or the first rule that refused, in byte order.
enum class ReplyCheck {
  kAccepted,
  kNoStx,          // byte 0 is not STX
  kWrongLength,    // bytes 1-2 are not the length 5
  kWrongFunction,  // bytes 3-4 are not the reply function code
  kWrongAddress,   // bytes 5-6 are not the drive address in use
  kBadParameter,   // a byte of 7-8 lacks bit 4 or 5
  kBadValue,       // a byte of 9-12 lacks bit 4 or 5
  kNoEtx,          // byte 15 is not ETX
  kTruncated,      // every byte read passed, but fewer than 16 were read
  // Judged against the request a frame follows, beyond the frame's own rules:
  kWrongParameter,  // bytes 7-8 are not the parameter the request asked for
  kLate,            // a whole reply that came too soon to answer the request it follows
};

// The parameter a reply must carry; none when no request is known to judge it by.
using AskedParameter = std::optional<std::uint8_t>;

// The rule for byte `offset` (0..15) of a reply: kAccepted when `b` may stand there, else the
// refusal. The checksum characters (13 and 14) pass whatever they are.
// With a parameter asked for, bytes 7-8 must carry it as well.
ReplyCheck ExamineReplyByte(std::size_t offset, std::uint8_t b, std::uint8_t driveAddress,
                            AskedParameter parameter = std::nullopt);

// Judges the bytes of one read: only these, never what an earlier read left behind them.
// Looks at the first 16 only; a second frame behind the first is not examined.
ReplyCheck CheckReply(std::span<const std::uint8_t> read, std::uint8_t driveAddress);

struct Reply {
  std::uint8_t parameter;
  std::uint16_t value;
};

// The values of an accepted frame: the low four bits of each character, most significant first.
Reply DecodeReply(std::span<const std::uint8_t, kReplyLength> frame);

// Whether an accepted frame's checksum characters carry the sum the request frame's rule
// gives. Never part of acceptance (a drive may compute them its own way); a mismatch in a
// record of many replies points at noise on the line.
bool ChecksumMatches(std::span<const std::uint8_t, kReplyLength> frame);

}  // namespace vfd
