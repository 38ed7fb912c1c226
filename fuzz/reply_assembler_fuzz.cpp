// Feeds arbitrary byte streams, cut into arbitrary reads, to the reply assembler. Input: one
// byte of drive address, then reads, each a length byte followed by up to that many bytes.
// An accepted frame must pass the reply check and be a run of the stream as it arrived; a
// frame under way must be the stream's tail, start with STX and be shorter than a reply.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/protocol/reply_assembler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t address = data[0];
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  std::uint8_t stream[4096];
  std::size_t streamed = 0;
  vfd::ReplyAssembler assembler;
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t length = std::min<std::size_t>(input[at], input.size() - at - 1);
    const std::span<const std::uint8_t> read = input.subspan(at + 1, length);
    at += 1 + length;
    if (streamed + read.size() > sizeof stream) break;
    std::copy(read.begin(), read.end(), stream + streamed);
    streamed += read.size();

    const auto verdict = assembler.Take(read, address);
    const std::span<const std::uint8_t> seen(stream, streamed);
    if (verdict == vfd::ReplyCheck::kAccepted) {
      const auto frame = assembler.Frame();
      if (vfd::CheckReply(frame, address) != vfd::ReplyCheck::kAccepted) std::abort();
      if (std::search(seen.begin(), seen.end(), frame.begin(), frame.end()) == seen.end()) {
        std::abort();
      }
      continue;
    }
    const auto pending = assembler.Pending();
    if ((verdict == vfd::ReplyCheck::kTruncated) != !pending.empty()) std::abort();
    if (pending.empty()) continue;
    if (pending.size() >= vfd::kReplyLength || pending[0] != vfd::kStx) std::abort();
    if (!std::equal(pending.rbegin(), pending.rend(), seen.rbegin())) std::abort();
  }
  return 0;
}
