#include "record/record_line.h"

#include <charconv>
#include <cstdio>
#include <iterator>

#include "protocol/hex_line.h"
#include "record/record_texts.h"

namespace vfd {
namespace {

constexpr char kSeparator = ';';

void AppendQuoted(std::string& line, std::string_view text) {
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// The bytes as the memos show them, without the blank the memos' lines end in.
void AppendHex(std::string& line, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  line += '"';
  for (std::uint8_t b : bytes) line += ByteToHex(b);
  line.back() = '"';
}

void AppendNumber(std::string& line, std::uint32_t number) {
  char digits[10];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  line.append(digits, end);
}

std::string_view ResultText(const TickReport& report) {
  if (report.sent.empty()) return kFirstTickText;
  if (report.read.empty()) return kNothingReadText;
  return ReplyCheckText(report.check);
}

}  // namespace

std::string RecordHeader() {
  std::string line;
  for (std::string_view column : kRecordColumns) {
    if (!line.empty()) line += kSeparator;
    AppendQuoted(line, column);
  }
  return line.append(kRecordLineEnd);
}

void AppendTickLine(std::string& line, std::string_view time, const TickReport& report) {
  line.append(time) += kSeparator;
  AppendNumber(line, report.tick);
  line += kSeparator;
  AppendHex(line, report.sent);
  line += kSeparator;
  AppendHex(line, report.read);
  line += kSeparator;
  AppendQuoted(line, ResultText(report));
  line += kSeparator;
  if (report.reply && report.frame.size() == kReplyLength) {
    const auto frame = report.frame.first<kReplyLength>();
    AppendNumber(line, report.reply->parameter);
    line += kSeparator;
    AppendNumber(line, report.reply->value);
    line += kSeparator;
    AppendQuoted(line, report.replyText);
    line += kSeparator;
    AppendQuoted(line, ChecksumMatches(frame) ? kChecksumMatchText : kChecksumMismatchText);
    line += kSeparator;
  } else {
    line.append(4, kSeparator);
  }
  line.append(kRecordLineEnd);
}

void AppendLinkLine(std::string& line, std::string_view time, std::uint32_t tick,
                    const LinkEvent& event) {
  line.append(time) += kSeparator;
  AppendNumber(line, tick);
  line.append(3, kSeparator);
  AppendQuoted(line, LinkEventText(event.kind));
  line.append(5, kSeparator);
  AppendNumber(line, event.missedTicks);
  line.append(kRecordLineEnd);
}

std::string_view LocalTimeText::operator()(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
  auto second = duration_cast<seconds>(sinceEpoch);
  if (second > sinceEpoch) second -= seconds(1);  // before 1970: round down
  const auto millis = static_cast<int>((sinceEpoch - second).count());
  const auto whole = static_cast<std::time_t>(second.count());
  if (whole != second_) {
    // Only the interface thread writes the record: localtime's shared result is ours.
    const std::tm* local = std::localtime(&whole);
    if (local == nullptr || std::strftime(text_, sizeof text_, "%Y-%m-%dT%H:%M:%S.", local) == 0) {
      std::snprintf(text_, sizeof text_, "%s", "0000-00-00T00:00:00.");
    }
    second_ = whole;
  }
  constexpr std::size_t kMillisAt = 20;
  text_[kMillisAt] = static_cast<char>('0' + millis / 100);
  text_[kMillisAt + 1] = static_cast<char>('0' + millis / 10 % 10);
  text_[kMillisAt + 2] = static_cast<char>('0' + millis % 10);
  return {text_, kMillisAt + 3};
}

}  // namespace vfd
