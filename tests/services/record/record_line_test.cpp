// The record's lines, field by field, as a spreadsheet reads them back.

#include "services/record/record_line.h"

#include <gtest/gtest.h>

#include <string>

#include "core/protocol/hex_line.h"
#include "core/protocol/request_frame.h"
#include "record_csv.h"
#include "services/record/record_texts.h"
#include "util/frames.h"

namespace vfd::testing {
namespace {

constexpr std::string_view kTime = "2026-12-15T09:42:17.123+01:00";

// Requires exactly one complete row: a line without its CR LF end is counted as cut and yields no
// row, and an empty row is returned then so the comparison fails visibly.
CsvRow OneRow(const std::string& line) {
  int cut = 0;
  const auto rows = ParseCsv(line, &cut);
  EXPECT_EQ(cut, 0) << line;
  EXPECT_EQ(rows.size(), 1u) << line;
  return rows.empty() ? CsvRow{} : rows.front();
}

// The header's fields must equal kRecordColumns in count and order, after the byte order mark is
// skipped.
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
  // The idle poll: address 1, parameter 2, every command field zero, recorded as "üres
  // lekérdezés".
  const Bytes idle = RequestBytes(1, 2, 0, 0, 0);
  const std::string idleHex = "02 30 34 35 34 30 31 30 32 30 30 3F 32 03";
  const Bytes good = WorkedExample();
  Bytes badSum = good;
  // Overwriting byte 14 makes the reply's own checksum disagree; that case still expects
  // "elfogadva", with "eltér" in the checksum column.
  badSum[14] = 0x30;
  // A reply from address 2 while address 1 was asked, expected as "rossz cím".
  const Bytes other = ReplyBytes(2, 2, 500);
  const Bytes state = ReplyBytes(1, 0, 0x80);
  // Sixteen bytes take 16 pairs plus 15 spaces, 47 characters, the length the other cases keep of
  // HexLine's text.
  const std::string goodHex = "02 30 35 37 34 30 31 30 32 30 31 3F 34 36 39 03";
  // The request's columns of the idle poll: address, parameter, what it asked.
  const std::string a = "1", p = "2", q = "üres lekérdezés";
  // Each expected row after time and tick: sent, address, parameter, request, read, result,
  // parameter, raw, value, unit, shown, checksum, missed ticks.
  const TickCase cases[] = {
      {"first tick",
       {},
       {},
       {},
       {},
       {"", "", "", "", "", "port megnyitása", "", "", "", "", "", "", ""}},
      {"nothing read",
       idle,
       {},
       {},
       {},
       {idleHex, a, p, q, "", "nem jött semmi", "", "", "", "", "", "", ""}},
      {"accepted: number and unit apart, the label's text beside them",
       idle,
       good,
       Reply{2, 500},
       "50,0Hz",
       {idleHex, a, p, q, goodHex, "elfogadva", "2", "500", "50,0", "Hz", "50,0Hz", "egyezik", ""}},
      {"accepted with a checksum of its own",
       idle,
       badSum,
       Reply{2, 500},
       "50,0Hz",
       {idleHex, a, p, q, HexLine(badSum).substr(0, 47), "elfogadva", "2", "500", "50,0", "Hz",
        "50,0Hz", "eltér", ""}},
      {"a word has no number; the label's blanks trimmed",
       idle,
       state,
       Reply{0, 0x80},
       "  Megy   ",
       {idleHex, a, p, q, HexLine(state).substr(0, 47), "elfogadva", "0", "128", "", "", "Megy",
        "egyezik", ""}},
      {"a quote in a text",
       idle,
       good,
       Reply{2, 500},
       "a \"b\"; c",
       {idleHex, a, p, q, goodHex, "elfogadva", "2", "500", "50,0", "Hz", "a \"b\"; c", "egyezik",
        ""}},
      {"another drive's reply",
       idle,
       other,
       {},
       {},
       {idleHex, a, p, q, HexLine(other).substr(0, 47), "rossz cím", "", "", "", "", "", "", ""}},
      {"too short",
       idle,
       Bytes(good.begin(), good.begin() + 9),
       {},
       {},
       {idleHex, a, p, q, "02 30 35 37 34 30 31 30 32", "túl rövid", "", "", "", "", "", "", ""}},
      {"no frame",
       idle,
       Hex("41 42"),
       {},
       {},
       {idleHex, a, p, q, "41 42", "nem keret: nincs STX", "", "", "", "", "", "", ""}},
  };
  for (const TickCase& c : cases) {
    TickReport report;
    report.tick = 7;
    report.sent = c.sent;
    report.separator = ",";
    report.read = c.read;
    // With nothing read the check is kTruncated; otherwise the bytes are checked against address
    // 1, so the address-2 reply, the 9-byte cut and the bytes without STX each expect their own
    // result text.
    report.check = c.read.empty() ? ReplyCheck::kTruncated : CheckReply(c.read, 1);
    report.reply = c.reply;
    // Only accepted cases carry a frame, the first kReplyLength bytes read, so each of them reads
    // at least that many bytes.
    if (c.reply) report.frame = std::span(c.read).first(kReplyLength);
    report.replyText = c.text;
    std::string line;
    AppendTickLine(line, kTime, report);
    // Each expected row starts with the time and tick 7, then the case's columns; the "first tick"
    // case sent nothing and expects "port megnyitása".
    CsvRow expected{std::string(kTime), "7"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(OneRow(line), expected) << c.name;
  }
}

// Read back from the frame's bytes: whoever sent it, to whichever drive, for whichever value.
TEST(RecordLine, EveryKindOfRequestNamedWithItsAddressAndParameter) {
  // rza switches the digital commands' numbering: 18 reads "Analóg Csere be" without it and
  // "Módosítás be" with it, and 34 without it names the same "Program8 be" as 32 with it.
  struct Case {
    std::uint8_t address;
    std::uint8_t parameter;
    std::int32_t kind;
    std::int32_t number;
    std::uint32_t value;
    std::uint8_t rza;
    const char* text;
  };
  // -20480 travels through the unsigned value field and is expected back as -20480, while 20480
  // stays positive.
  const std::uint32_t minus20480 = static_cast<std::uint32_t>(-20480);
  // clang-format off
  const Case cases[] = {
      {1, 2, kDigitalCommand, 0, 0, 0, "üres lekérdezés"},
      {3, 5, kDigitalCommand, 8, 1, 0, "Stop be"},
      {16, 27, kDigitalCommand, 8, 0, 1, "Stop ki"},
      {1, 2, kDigitalCommand, 18, 1, 0, "Analóg Csere be"},
      {1, 2, kDigitalCommand, 18, 1, 1, "Módosítás be"},
      {1, 2, kDigitalCommand, 26, 0, 0, "IFA pozíció Nulla ki"},
      {1, 2, kDigitalCommand, 26, 0, 1, "Program2 ki"},
      {1, 2, kDigitalCommand, 32, 1, 1, "Program8 be"},
      {1, 2, kDigitalCommand, 34, 1, 0, "Program8 be"},
      {1, 2, kAnalogSetpoint, 1, 500, 0, "alapjel Vezérlés alapjel [0,1Hz]: 50,0 Hz"},
      {1, 2, kAnalogSetpoint, 2, 1234, 0, "alapjel Szabályozás alapjel [0,01%]: 12,34 %"},
      {1, 2, kAnalogSetpoint, 3, minus20480, 0, "alapjel 32 bites pozíció alapjel: -20480"},
      {1, 2, kAnalogSetpoint, 3, 20480, 0, "alapjel 32 bites pozíció alapjel: 20480"},
      {1, 2, kAnalogSetpoint, 4, 10000, 0, "alapjel RS485 timeout [0,1s]: 1000,0 s"},
      {0, 255, kAnalogSetpoint, 0, 1234, 0, "alapjel nincs fajta: 123,4 s"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Bytes sent = RequestBytes(c.address, c.parameter, c.kind, c.number, c.value);
    TickReport report;
    report.tick = 3;
    report.sent = sent;
    report.rzaNumbering = c.rza;
    report.separator = ",";
    std::string line;
    AppendTickLine(line, kTime, report);
    const CsvRow row = OneRow(line);
    // Every row has the full column count even when nothing was read; the last case, address 0 and
    // parameter 255, is still read back from the bytes.
    ASSERT_EQ(row.size(), kRecordColumns.size()) << c.text;
    EXPECT_EQ(row[kAddressColumn], std::to_string(c.address)) << c.text;
    EXPECT_EQ(row[kRequestedParameterColumn], std::to_string(c.parameter)) << c.text;
    EXPECT_EQ(row[kRequestColumn], c.text);
  }
}

// A frame marked notSent shows its hex followed directly by "(nem ment ki)"; its request is still
// named, and with nothing read the result is "nem jött semmi".
TEST(RecordLine, AFrameTheLineDidNotTakeSaysSo) {
  const Bytes startOn = RequestBytes(1, 2, 0, 1, 1);
  TickReport report;
  report.tick = 9;
  report.sent = startOn;
  report.notSent = true;
  std::string line;
  AppendTickLine(line, kTime, report);
  EXPECT_EQ(OneRow(line).at(kSentColumn), HexLine(startOn) + "(nem ment ki)");
  EXPECT_EQ(OneRow(line).at(kRequestColumn), "Start Kapcsoló be");
  EXPECT_EQ(OneRow(line).at(kResultColumn), "nem jött semmi");
}

TEST(RecordLine, LinkEventsAreRowsOfTheirOwn) {
  std::string line;
  // A silent event names the drive's last answer in the result and puts its count, 10, in the
  // missed column; all other columns stay empty.
  AppendLinkLine(line, kTime, 12, LinkEvent{LinkEvent::Kind::kSilent, 10},
                 "2026-12-15T09:42:16.023+01:00");
  AppendLinkLine(line, kTime, 40, LinkEvent{LinkEvent::Kind::kAnswering, 38}, kTime);
  // With an empty last-answer time the silent row says "még nem válaszolt" instead of a time.
  AppendLinkLine(line, kTime, 10, LinkEvent{LinkEvent::Kind::kSilent, 10}, "");
  const auto rows = ParseCsv(line);
  ASSERT_EQ(rows.size(), 3u);
  CsvRow silent(kRecordColumns.size());
  silent[kTimeColumn] = kTime;
  silent[kTickColumn] = "12";
  silent[kResultColumn] = "a hajtás nem válaszol; utolsó válasza: 2026-12-15T09:42:16.023+01:00";
  silent[kMissedColumn] = "10";
  EXPECT_EQ(rows[0], silent);
  // The answering row equals the silent one except for tick, result text and missed count, 38
  // here.
  CsvRow answering = silent;
  answering[kTickColumn] = "40";
  answering[kResultColumn] = "a hajtás újra válaszol";
  answering[kMissedColumn] = "38";
  EXPECT_EQ(rows[1], answering);
  EXPECT_EQ(rows[2][kResultColumn], "a hajtás nem válaszol; még nem válaszolt");
}

}  // namespace
}  // namespace vfd::testing
