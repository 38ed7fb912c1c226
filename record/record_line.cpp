/*
 * Builds the run record's CSV lines. A tick line holds time, tick number, sent frame, read bytes
 * and result, then parameter, raw value, shown text and checksum verdict for a full-length decoded
 * reply. A link line leaves the frame columns empty, puts the event in the result column and the
 * missed ticks in the last column.
 */
#include "record/record_line.h"

#include "csv/csv_field.h"
#include "protocol/hex_line.h"
#include "record/record_texts.h"

namespace vfd {
namespace {

// The bytes as the memos show them, without the blank the memos' lines end in.
void AppendHex(std::string& line, std::span<const std::uint8_t> bytes) {
  // No bytes leave the column empty rather than holding an empty quoted text.
  if (bytes.empty()) return;
  std::string hex = HexLine(bytes);
  hex.pop_back();
  AppendCsvText(line, hex);
}

void AppendSent(std::string& line, const TickReport& report) {
  // A frame that was not sent keeps its hex, with the not-sent text in parentheses, in the same
  // quoted field.
  if (!report.notSent) return AppendHex(line, report.sent);
  std::string hex = HexLine(report.sent);
  AppendCsvText(line, hex + "(" + std::string(kNotSentText) + ")");
}

std::string_view ResultText(const TickReport& report) {
  // Checked in this order: nothing sent marks the first tick, which only opens the port, before an
  // empty read is looked at.
  if (report.sent.empty()) return kFirstTickText;
  if (report.read.empty()) return kNothingReadText;
  return ReplyCheckText(report.check);
}

}  // namespace

std::string RecordHeader() {
  return CsvHeader(kRecordColumns);
}

void AppendTickLine(std::string& line, std::string_view time, const TickReport& report) {
  line.append(time) += kCsvSeparator;
  AppendCsvNumber(line, report.tick);
  line += kCsvSeparator;
  AppendSent(line, report);
  line += kCsvSeparator;
  AppendHex(line, report.read);
  line += kCsvSeparator;
  AppendCsvText(line, ResultText(report));
  line += kCsvSeparator;
  // Both the decoded reply and a frame of exactly the reply length are needed; the trailing
  // separator after the checksum leaves the tenth column, missed ticks, empty.
  if (report.reply && report.frame.size() == kReplyLength) {
    const auto frame = report.frame.first<kReplyLength>();
    AppendCsvNumber(line, report.reply->parameter);
    line += kCsvSeparator;
    AppendCsvNumber(line, report.reply->value);
    line += kCsvSeparator;
    AppendCsvText(line, report.replyText);
    line += kCsvSeparator;
    AppendCsvText(line, ChecksumMatches(frame) ? kChecksumMatchText : kChecksumMismatchText);
    line += kCsvSeparator;
  } else {
    // Four separators keep the columns aligned: the reply's four columns and the tenth stay empty.
    line.append(4, kCsvSeparator);
  }
  line.append(kCsvLineEnd);
}

void AppendLinkLine(std::string& line, std::string_view time, std::uint32_t tick,
                    const LinkEvent& event) {
  line.append(time) += kCsvSeparator;
  AppendCsvNumber(line, tick);
  // Three separators leave the sent and read columns empty, so the event text lands in the fifth
  // column, the result column.
  line.append(3, kCsvSeparator);
  AppendCsvText(line, LinkEventText(event.kind));
  line.append(5, kCsvSeparator);
  AppendCsvNumber(line, event.missedTicks);
  line.append(kCsvLineEnd);
}

}  // namespace vfd
