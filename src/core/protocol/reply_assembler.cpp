#include "core/protocol/reply_assembler.h"

#include <algorithm>

namespace vfd {

ReplyCheck ReplyAssembler::Take(std::span<const std::uint8_t> read, std::uint8_t driveAddress,
                                AskedParameter parameter) {
  refusal_ = ReplyCheck::kNoStx;
  bool accepted = false;
  for (const std::uint8_t b : read) {
    if (!Push(b, driveAddress, parameter)) continue;
    if (!accepted) accepted_ = pending_;  // a second reply in the same read is dropped
    accepted = true;
  }
  if (accepted) return ReplyCheck::kAccepted;
  return size_ > 0 ? ReplyCheck::kTruncated : refusal_;
}

bool ReplyAssembler::Push(std::uint8_t b, std::uint8_t driveAddress, AskedParameter parameter) {
  if (size_ == 0) {
    if (b == kStx) pending_[size_++] = b;
    return false;
  }
  const ReplyCheck check = ExamineReplyByte(size_, b, driveAddress, parameter);
  if (check == ReplyCheck::kAccepted) {
    pending_[size_++] = b;
    if (size_ < kReplyLength) return false;
    size_ = 0;  // pending_ holds the whole frame until the next STX
    return true;
  }
  refusal_ = check;
  // The frame is broken. An STX behind its first byte, or this byte itself, may start the
  // next one: those bytes go round again. They are fewer than 16, so none completes a frame.
  std::array<std::uint8_t, kReplyLength> again{};
  const std::size_t count = size_;
  std::copy(pending_.begin() + 1, pending_.begin() + static_cast<std::ptrdiff_t>(size_),
            again.begin());
  again[count - 1] = b;
  size_ = 0;
  for (std::size_t i = 0; i < count; ++i) Push(again[i], driveAddress, parameter);
  return false;
}

}  // namespace vfd
