/*
 * Lays out the reply as STX, seven bytes each sent as a high and a low nibble character, and ETX,
 * giving 1 + 14 + 1 = 16 bytes.
 */
#include "programs/sim/reply_frame.h"

#include "core/protocol/checksum.h"
#include "core/protocol/nibble.h"

namespace vfd::sim {

ReplyFrame BuildReply(std::uint8_t address, std::uint8_t parameter, std::uint16_t value) {
  ReplyFrame frame{};
  std::size_t n = 0;
  auto putByte = [&](std::uint8_t b) {
    frame[n++] = HighChar(b);
    frame[n++] = LowChar(b);
  };
  frame[n++] = kStx;
  putByte(kReplyDataLength);  // function code, address, parameter and two value bytes
  putByte(kReplyFunction);
  putByte(address);
  putByte(parameter);
  putByte(static_cast<std::uint8_t>(value >> 8));
  putByte(static_cast<std::uint8_t>(value));
  // n here counts STX and the twelve characters before the checksum, so the sum covers all of
  // them.
  putByte(FrameChecksum(std::span(frame.data(), n)));
  frame[n] = kEtx;
  return frame;
}

}  // namespace vfd::sim
