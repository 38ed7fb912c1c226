/*
 * DecodeRequest checks one whole frame and reads its fields out. RequestParser keeps unread bytes
 * in pending_, discards everything before the first STX, and has ScanFront judge whether the front
 * holds a whole frame, needs more bytes, or cannot be one. A whole frame is decoded and removed; a
 * failing one loses only its STX, so the search restarts at the next STX.
 */
#include "programs/sim/request_parser.h"

#include <algorithm>

#include "core/protocol/checksum.h"
#include "core/protocol/nibble.h"

namespace vfd::sim {
namespace {

// Nibble characters are 0x30 to 0x3F, carrying their value in the low four bits.
bool IsNibbleChar(std::uint8_t b) {
  return (b & 0xF0) == 0x30;
}

std::uint8_t PairAt(std::span<const std::uint8_t> frame, std::size_t at) {
  return static_cast<std::uint8_t>(((frame[at] & 0x0F) << 4) | (frame[at + 1] & 0x0F));
}

bool IsValidLength(unsigned length) {
  return length == 4 || length == 6 || length == 8;
}

// STX, the length pair, two characters per counted byte, the checksum pair and ETX: length 4, 6, 8
// gives 14, 18, 22.
std::size_t FrameSize(unsigned length) {
  return 2 * length + 6;
}

}  // namespace

std::optional<Request> DecodeRequest(std::span<const std::uint8_t> frame) {
  if (frame.size() < 3 || frame[0] != kStx) return std::nullopt;
  if (!IsNibbleChar(frame[1]) || !IsNibbleChar(frame[2])) return std::nullopt;
  const unsigned length = PairAt(frame, 1);
  if (!IsValidLength(length) || frame.size() != FrameSize(length)) return std::nullopt;
  const std::size_t checksumAt = frame.size() - 3;
  if (!std::all_of(frame.begin() + 1, frame.end() - 1, IsNibbleChar)) return std::nullopt;
  if (frame.back() != kEtx) return std::nullopt;
  if (PairAt(frame, 3) != kRequestFunction) return std::nullopt;

  // The checksum covers STX and every character up to the last value character.
  if (PairAt(frame, checksumAt) != FrameChecksum(frame.first(checksumAt))) return std::nullopt;

  Request request;
  request.address = PairAt(frame, 5);
  request.parameter = PairAt(frame, 7);
  request.command = PairAt(frame, 9);
  // Length 4 carries no value, 6 a 16-bit one, 8 a 32-bit one.
  request.valueBits = static_cast<int>(length - 4) * 8;
  // A digital command carries no value, an analog setpoint always one.
  if (request.IsAnalog() != (request.valueBits != 0)) return std::nullopt;
  // Value characters come most significant first: '1','2','3','4' give 0x1234.
  for (std::size_t i = 11; i < checksumAt; ++i)
    request.value = (request.value << 4) | (frame[i] & 0x0Fu);
  return request;
}

RequestParser::Scan RequestParser::ScanFront(std::size_t& size) const {
  const std::size_t have = pending_.size();
  // Every byte after the STX up to the checksum is a nibble character; checking them as
  // they come rejects a cut-off frame as soon as the next frame's STX shows up.
  size = have >= 3 ? FrameSize(PairAt(pending_, 1)) : 0;
  // Checks stop before the ETX position, which is not a nibble character; the length is judged as
  // soon as its second character is in.
  for (std::size_t i = 1; i < have && (size == 0 || i < size - 1); ++i) {
    if (!IsNibbleChar(pending_[i])) return Scan::kBad;
    if (i == 2 && !IsValidLength(PairAt(pending_, 1))) return Scan::kBad;
  }
  // Until three bytes are in, the frame size is unknown.
  if (size == 0 || have < size) return Scan::kWait;
  return Scan::kFrame;
}

std::vector<Request> RequestParser::Feed(std::span<const std::uint8_t> bytes) {
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  std::vector<Request> requests;
  for (;;) {
    const auto stx = std::find(pending_.begin(), pending_.end(), kStx);
    droppedBytes_ += static_cast<std::uint64_t>(stx - pending_.begin());
    pending_.erase(pending_.begin(), stx);
    if (pending_.empty()) break;

    std::size_t size = 0;
    const Scan scan = ScanFront(size);
    // pending_ keeps the partial frame for the next Feed.
    if (scan == Scan::kWait) break;
    std::optional<Request> request;
    if (scan == Scan::kFrame) request = DecodeRequest(std::span(pending_).first(size));
    if (request) {
      requests.push_back(*request);
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(size));
    } else {
      ++rejectedFrames_;
      ++droppedBytes_;
      // Dropping just the STX lets a later STX inside the rejected bytes start the next try.
      pending_.erase(pending_.begin());
    }
  }
  return requests;
}

}  // namespace vfd::sim
