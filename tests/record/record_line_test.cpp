// The record's lines, field by field, as a spreadsheet reads them back.

#include "record/record_line.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/hex_line.h"
#include "record/record_texts.h"
#include "record_csv.h"
#include "util/frames.h"

namespace vfd::testing {
namespace {

// A fixed timestamp that the tests expect back unchanged as the first field of every row.
constexpr std::string_view kTime = "2026-12-15T09:42:17.123+01:00";

// Expects the line to parse as exactly one CSV row with a cut of 0. It returns an empty row when
// none was parsed, so the caller's comparison fails instead of reading a missing row.
CsvRow OneRow(const std::string& line) {
  int cut = 0;
  const auto rows = ParseCsv(line, &cut);
  EXPECT_EQ(cut, 0) << line;
  EXPECT_EQ(rows.size(), 1u) << line;
  return rows.empty() ? CsvRow{} : rows.front();
}

// The header must have one field per entry of kRecordColumns, in the same order.
TEST(RecordLine, HeaderNamesEveryColumn) {
  const CsvRow header = OneRow(RecordHeader());
  ASSERT_EQ(header.size(), kRecordColumns.size());
  for (std::size_t i = 0; i < header.size(); ++i) EXPECT_EQ(header[i], kRecordColumns[i]);
}

struct TickCase {
  std::string name;
  Bytes sent;
  Bytes read;
  std::optional<Reply> reply;
  std::string_view text;
  CsvRow expected;  // after time and tick
};

TEST(RecordLine, EachTickOneRowWithWhatBecameOfItsRead) {
  // An idle request for address 1 and parameter 2; idleHex is its hex line without the trailing
  // blank.
  const Bytes idle = RequestBytes(1, 2, 0, 0, 0);
  const std::string idleHex = "02 30 34 35 34 30 31 30 32 30 30 3F 32 03";
  const Bytes good = WorkedExample();
  Bytes badSum = good;
  // Changes one checksum byte: the reply is still accepted, and only the checksum column changes
  // from egyezik to eltér.
  badSum[14] = 0x30;
  // A reply from address 2, which CheckReply refuses for address 1 and which fills no reply
  // columns.
  const Bytes other = ReplyBytes(2, 2, 500);
  const std::string goodHex = "02 30 35 37 34 30 31 30 32 30 31 3F 34 36 39 03";
  // HexLine gives 16 bytes as 48 characters, and substr(0, 47) drops the trailing blank as the
  // record does.
  const TickCase cases[] = {
      {"first tick", {}, {}, {}, {}, {"", "", "port megnyitása", "", "", "", "", ""}},
      {"nothing read", idle, {}, {}, {}, {idleHex, "", "nem jött semmi", "", "", "", "", ""}},
      {"accepted, the label's comma kept in its column",
       idle,
       good,
       Reply{2, 500},
       "50,0Hz",
       {idleHex, goodHex, "elfogadva", "2", "500", "50,0Hz", "egyezik", ""}},
      {"accepted with a checksum of its own",
       idle,
       badSum,
       Reply{2, 500},
       "50,0Hz",
       {idleHex, HexLine(badSum).substr(0, 47), "elfogadva", "2", "500", "50,0Hz", "eltér", ""}},
      {"a quote in a text",
       idle,
       good,
       Reply{2, 500},
       "a \"b\"; c",
       {idleHex, goodHex, "elfogadva", "2", "500", "a \"b\"; c", "egyezik", ""}},
      {"another drive's reply",
       idle,
       other,
       {},
       {},
       {idleHex, HexLine(other).substr(0, 47), "rossz cím", "", "", "", "", ""}},
      {"too short",
       idle,
       Bytes(good.begin(), good.begin() + 9),
       {},
       {},
       {idleHex, "02 30 35 37 34 30 31 30 32", "túl rövid", "", "", "", "", ""}},
      {"no frame",
       idle,
       Hex("41 42"),
       {},
       {},
       {idleHex, "41 42", "nem keret: nincs STX", "", "", "", "", ""}},
  };
  for (const TickCase& c : cases) {
    TickReport report;
    report.tick = 7;
    report.sent = c.sent;
    report.read = c.read;
    // An empty read is marked kTruncated without calling CheckReply; any other read is checked
    // against address 1.
    report.check = c.read.empty() ? ReplyCheck::kTruncated : CheckReply(c.read, 1);
    report.reply = c.reply;
    // The frame view is set only when a reply was decoded and covers its first kReplyLength bytes.
    if (c.reply) report.frame = std::span(c.read).first(kReplyLength);
    report.replyText = c.text;
    std::string line;
    AppendTickLine(line, kTime, report);
    // Every row starts with the time and the tick 7, followed by the case's own fields.
    CsvRow expected{std::string(kTime), "7"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(OneRow(line), expected) << c.name;
  }
}

TEST(RecordLine, AFrameTheLineDidNotTakeSaysSo) {
  const Bytes startOn = RequestBytes(1, 2, 0, 1, 1);
  TickReport report;
  report.tick = 9;
  report.sent = startOn;
  // A notSent frame keeps its hex line in the sent column with the marker right after its trailing
  // blank, and with nothing read the status column says so.
  report.notSent = true;
  std::string line;
  AppendTickLine(line, kTime, report);
  EXPECT_EQ(OneRow(line).at(2), HexLine(startOn) + "(nem ment ki)");
  EXPECT_EQ(OneRow(line).at(4), "nem jött semmi");
}

TEST(RecordLine, LinkEventsAreRowsOfTheirOwn) {
  std::string line;
  AppendLinkLine(line, kTime, 12, LinkEvent{LinkEvent::Kind::kSilent, 10});
  // Both calls append to one string, so each must end its own line for ParseCsv to find two rows.
  AppendLinkLine(line, kTime, 40, LinkEvent{LinkEvent::Kind::kAnswering, 38});
  const auto rows = ParseCsv(line);
  ASSERT_EQ(rows.size(), 2u);
  // A link event row has ten fields: time, tick, the event text in the fifth and its number in the
  // last, with the frame and reply fields empty.
  EXPECT_EQ(rows[0], (CsvRow{std::string(kTime), "12", "", "", "a hajtás nem válaszol", "", "", "",
                             "", "10"}));
  EXPECT_EQ(rows[1], (CsvRow{std::string(kTime), "40", "", "", "a hajtás újra válaszol", "", "", "",
                             "", "38"}));
}

}  // namespace
}  // namespace vfd::testing
