#pragma once
// The drive's bytes judged in the order they arrive, read after read, so that a reply the
// line delivers in pieces is judged whole once its last byte is in. A frame is made only of
// bytes that followed one another on the line: a byte that breaks the frame under way drops
// it, and the search goes on at the next STX, which may lie among the dropped bytes. The
// rules are the reply check's (ExamineReplyByte); the checksum is never examined.
//
// Pure and bounded: two frames' bytes and a count, no allocation; any byte sequence is valid
// input.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/protocol/reply_frame.h"

namespace vfd {

class ReplyAssembler {
 public:
  // Takes the bytes of one read, judged against the drive address in use. The first frame
  // they complete is Frame(); a second whole frame in the same read is dropped, as a second
  // reply in one read always was, while a frame still under way at its end is kept for the
  // next read. Returns kAccepted for a completed frame; kTruncated while a frame is under
  // way at the end of the read; otherwise the refusal of the last frame the read broke, or
  // kNoStx when none was under way.
  // With a parameter asked for, a frame must carry it too.
  ReplyCheck Take(std::span<const std::uint8_t> read, std::uint8_t driveAddress,
                  AskedParameter parameter = std::nullopt);
  // Forgets the frame under way: what comes next can no longer complete it.
  void Drop() { size_ = 0; }

  // The frame that the last accepting Take completed.
  std::span<const std::uint8_t, kReplyLength> Frame() const { return accepted_; }
  // The frame under way: an STX and the bytes that followed it, all passing so far.
  std::span<const std::uint8_t> Pending() const { return std::span(pending_).first(size_); }

 private:
  // One byte, in order of arrival; true when it completes a frame, which pending_ then holds.
  bool Push(std::uint8_t b, std::uint8_t driveAddress, AskedParameter parameter);

  std::array<std::uint8_t, kReplyLength> pending_{};
  std::size_t size_ = 0;
  std::array<std::uint8_t, kReplyLength> accepted_{};
  ReplyCheck refusal_ = ReplyCheck::kNoStx;  // of the last frame broken in this read
};

}  // namespace vfd
