// Feeds arbitrary reads to the reply check; an accepted read is decoded and rendered for
// both drive types. Input: one byte of drive address, then the bytes of the read.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/protocol/reply_frame.h"
#include "core/protocol/reply_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t address = data[0];
  const std::span<const std::uint8_t> read(data + 1, size - 1);
  if (vfd::CheckReply(read, address) != vfd::ReplyCheck::kAccepted) return 0;

  if (read.size() < vfd::kReplyLength || read[0] != 0x02 || read[15] != 0x03) std::abort();
  const vfd::Reply reply = vfd::DecodeReply(read.first<vfd::kReplyLength>());
  for (vfd::DriveType driveType : {vfd::DriveType::kRza, vfd::DriveType::kNbe}) {
    if (vfd::ReplyText(reply, driveType, ",").empty()) std::abort();
  }
  return 0;
}
