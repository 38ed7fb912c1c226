/*
 * Builds the text of the record's CSV lines: the header, one line per tick and a line for each
 * link event. Each line is filled through a CsvRow sized to kRecordColumnCount, and To() jumps to
 * a named column so that cells left out keep the later columns in place. The tick line decodes the
 * sent bytes itself instead of trusting the caller's description of the request.
 */
#include "services/record/record_line.h"

#include "core/base/csv_row.h"
#include "core/protocol/hex_line.h"
#include "core/protocol/reply_text.h"
#include "engine/panel/request_text.h"
#include "services/record/record_texts.h"

namespace vfd {
namespace {

// The bytes as the memos show them, without the blank the memos' lines end in.
std::string Hex(std::span<const std::uint8_t> bytes) {
  // Empty bytes give an empty cell without calling HexLine, so pop_back only runs on HexLine's
  // output.
  if (bytes.empty()) return {};
  std::string hex = HexLine(bytes);
  hex.pop_back();
  return hex;
}

std::string SentText(const TickReport& report) {
  if (!report.notSent) return Hex(report.sent);
  // Here HexLine's trailing blank is kept, so it separates the bytes from the parenthesised note.
  return HexLine(report.sent) + "(" + std::string(kNotSentText) + ")";
}

std::string_view ResultText(const TickReport& report) {
  // The sent check comes first: the first tick sends nothing and reads nothing, and it is reported
  // as opening the port rather than as a silent read.
  if (report.sent.empty()) return kFirstTickText;
  if (report.read.empty()) return kNothingReadText;
  return ReplyCheckText(report.check);
}

}  // namespace

std::string RecordHeader() {
  return CsvHeader(kRecordColumns);
}

void AppendTickLine(std::string& line, std::string_view time, const TickReport& report) {
  CsvRow row(line, kRecordColumnCount);
  row.Time(time).Number(report.tick);
  if (!report.sent.empty()) row.Text(SentText(report));
  // Read back from the bytes, so that the columns name whatever went out to whichever drive.
  if (const auto request = ReadRequest(report.sent)) {
    row.Number(request->address)
        .Number(request->parameter)
        .Text(RequestText(*request, report.rzaNumbering, report.separator));
  }
  // Address, parameter and request cells stay empty when the sent bytes cannot be read back as a
  // request.
  row.To(kReadColumn);
  if (!report.read.empty()) row.Text(Hex(report.read));
  row.To(kResultColumn).Text(ResultText(report));
  // Reply columns are filled only for a decoded reply whose frame is exactly kReplyLength bytes,
  // which is the fixed span ChecksumMatches takes.
  if (report.reply && report.frame.size() == kReplyLength) {
    const auto frame = report.frame.first<kReplyLength>();
    row.Number(report.reply->parameter).Number(report.reply->value);
    const auto quantity =
        QuantityOf(*report.reply, DriveTypeOfIndex(report.driveTypeIndex), report.separator);
    // Parameter and value fill the parameter and raw columns. Without a quantity, the value and
    // unit cells stay empty and To(kShownColumn) realigns the row.
    if (quantity) row.Decimal(quantity->number).Text(WithoutPadding(quantity->unit));
    row.To(kShownColumn)
        .Text(WithoutPadding(report.replyText))
        .Text(ChecksumMatches(frame) ? kChecksumMatchText : kChecksumMismatchText);
  }
  row.End();
}

void AppendLinkLine(std::string& line, std::string_view time, std::uint32_t tick,
                    const LinkEvent& event, std::string_view lastReply) {
  std::string text(LinkEventText(event.kind));
  // Only a silent event says since when; an event of the link answering again carries just its
  // text.
  if (event.kind == LinkEvent::Kind::kSilent) {
    text += lastReply.empty() ? std::string(kNoReplyYetText)
                              : std::string(kLastReplyText) + std::string(lastReply);
  }
  CsvRow(line, kRecordColumnCount)
      .Time(time)
      .Number(tick)
      .To(kResultColumn)
      .Text(text)
      .To(kMissedColumn)
      .Number(event.missedTicks)
      .End();
}

}  // namespace vfd
