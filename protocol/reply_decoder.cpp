#include "protocol/reply_decoder.h"

#include <algorithm>
#include <span>
#include <utility>

#include "protocol/fixed_text.h"
#include "protocol/hex_line.h"
#include "protocol/reply_frame.h"
#include "protocol/reply_text.h"

namespace vfd {

namespace {
constexpr int kReadCountPanel = 4;
}

ReplyDecoder::ReplyDecoder(PollState& state, SerialPort& port, ReplyControls controls,
                           std::string decimalSeparator)
    : state_(state), port_(port), controls_(controls), separator_(std::move(decimalSeparator)) {}

void ReplyDecoder::ReceiveReply() {
  const int count = port_.ReadPort();
  controls_.statusBar.SetPanelText(kReadCountPanel, "J: " + WholeText(count));
  if (count <= 0) return;

  // Only the bytes of this read: what an earlier, longer read left behind them must not
  // complete a frame the drive never sent.
  const SerialPort::ReceiveBuffer& buffer = port_.Buffer();
  const std::span<const std::uint8_t> read(
      buffer.data(), std::min(static_cast<std::size_t>(count), buffer.size()));
  if (CheckReply(read, state_.driveAddress) != ReplyCheck::kAccepted) return;

  const std::span<const std::uint8_t, kReplyLength> frame = read.first<kReplyLength>();
  HexLine(frame.first<kReplyLoggedLength>(), receivedLine_);
  AddLogLine(controls_.memo2, receivedLine_);
  // The drive type selected now decides the parameter table.
  controls_.label2.SetCaption(
      ReplyText(DecodeReply(frame), controls_.driveType.ItemIndex(), separator_));
  ++state_.replyCounter;
}

}  // namespace vfd
