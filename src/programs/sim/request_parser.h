#pragma once
// Reads request frames out of a byte stream that may arrive in pieces and carry garbage.
// The drive's side keeps a decoding of its own on purpose, checking what the panel's codec
// builds rather than trusting it; only the wire constants are shared.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/protocol/wire.h"
#include "programs/sim/request.h"

namespace vfd::sim {

// Decodes one complete frame (exactly its 14, 18 or 22 bytes): STX, length 4, 6 or 8,
// function code 0x54, nibble characters throughout, a matching checksum, ETX; a digital
// command has no value and an analog setpoint has one. Anything else gives nothing.
std::optional<Request> DecodeRequest(std::span<const std::uint8_t> frame);

class RequestParser {
 public:
  // Takes the next bytes of the stream and returns the requests they complete, in order.
  // A frame that fails is dropped and the search goes on at the next STX after its first
  // byte, so a good frame hidden behind a broken one is still found.
  std::vector<Request> Feed(std::span<const std::uint8_t> bytes);

  // Forgets a partly received frame (the line was cut).
  void Reset() { pending_.clear(); }

  std::uint64_t DroppedBytes() const { return droppedBytes_; }      // garbage and broken starts
  std::uint64_t RejectedFrames() const { return rejectedFrames_; }  // STX that led nowhere

 private:
  enum class Scan { kFrame, kWait, kBad };
  Scan ScanFront(std::size_t& length) const;

  std::vector<std::uint8_t> pending_;
  std::uint64_t droppedBytes_ = 0;
  std::uint64_t rejectedFrames_ = 0;
};

}  // namespace vfd::sim
