#pragma once
// The run record's words: its columns, what became of each tick's read, the link's events,
// the record's own lines and what it tells the user.

#include <array>
#include <string_view>

#include "core/link/link_watch.h"
#include "core/protocol/reply_frame.h"

namespace vfd {

// The columns, in order: the request as sent and as read back from its bytes, what became of
// the read, and the reply with its value in a column of its own.
enum RecordColumn : std::size_t {
  kTimeColumn,
  kTickColumn,
  kSentColumn,
  kAddressColumn,
  kRequestedParameterColumn,
  kRequestColumn,
  kReadColumn,
  kResultColumn,
  kParameterColumn,
  kRawColumn,
  kValueColumn,
  kUnitColumn,
  kShownColumn,
  kChecksumColumn,
  kMissedColumn,
  kRecordColumnCount
};
inline constexpr std::array<std::string_view, kRecordColumnCount> kRecordColumns{"idő",
                                                                                 "ütem",
                                                                                 "küldött keret",
                                                                                 "cím",
                                                                                 "kért paraméter",
                                                                                 "kérés",
                                                                                 "fogadott bájtok",
                                                                                 "eredmény",
                                                                                 "paraméter",
                                                                                 "nyers érték",
                                                                                 "érték",
                                                                                 "egység",
                                                                                 "kijelzett szöveg",
                                                                                 "ellenőrző összeg",
                                                                                 "kimaradt ütemek"};

// The first tick opens the port and sends nothing; a later one may read nothing.
inline constexpr std::string_view kFirstTickText = "port megnyitása";
inline constexpr std::string_view kNothingReadText = "nem jött semmi";
// After the frame sent: the line did not take it, and its change goes out later.
inline constexpr std::string_view kNotSentText = "nem ment ki";

// What became of a read, by the rule that refused it (in ReplyCheck's order).
inline constexpr std::array<std::string_view, 11> kReplyCheckTexts{
    "elfogadva",                           // kAccepted
    "nem keret: nincs STX",                // kNoStx
    "nem keret: rossz hossz",              // kWrongLength
    "nem keret: rossz funkciókód",         // kWrongFunction
    "rossz cím",                           // kWrongAddress
    "nem keret: hibás paraméterkarakter",  // kBadParameter
    "nem keret: hibás értékkarakter",      // kBadValue
    "nem keret: nincs ETX",                // kNoEtx
    "túl rövid",                           // kTruncated
    "más paraméter",                       // kWrongParameter
    "késői válasz",                        // kLate
};
static_assert(kReplyCheckTexts.size() == static_cast<std::size_t>(ReplyCheck::kLate) + 1);

inline constexpr std::string_view ReplyCheckText(ReplyCheck check) {
  return kReplyCheckTexts[static_cast<std::size_t>(check)];
}

// Whether an accepted reply's checksum characters follow the request frame's rule.
inline constexpr std::string_view kChecksumMatchText = "egyezik";
inline constexpr std::string_view kChecksumMismatchText = "eltér";

inline constexpr std::string_view LinkEventText(LinkEvent::Kind kind) {
  return kind == LinkEvent::Kind::kSilent ? "a hajtás nem válaszol" : "a hajtás újra válaszol";
}
// After "a hajtás nem válaszol": since when, the time of the last accepted reply.
inline constexpr std::string_view kLastReplyText = "; utolsó válasza: ";
inline constexpr std::string_view kNoReplyYetText = "; még nem válaszolt";

// The port's events: "a port elveszett: /dev/ttyUSB0", "a port újra nyitva: /dev/ttyUSB0,
// 3200 ms kiesés után", "port váltás: /dev/ttyUSB1".
inline constexpr std::string_view kPortChosenText = "port váltás: ";
inline constexpr std::string_view kPortNotOpenedText = " (nem nyílt meg)";
inline constexpr std::string_view kPortLostText = "a port elveszett: ";
inline constexpr std::string_view kPortBackText = "a port újra nyitva: ";
inline constexpr std::string_view kPortGapText = " ms kiesés után";

// The record's own lines carry their text in the result column, with no tick.
inline constexpr std::size_t kNoteColumn = kResultColumn;
static_assert(kRecordColumns[kNoteColumn] == "eredmény");
// Ticks whose lines could not be written: "kimaradt a naplóból 226 ütem: 120–345".
inline constexpr std::string_view kLostTicksText = "kimaradt a naplóból";
inline constexpr std::string_view kTicksWord = "ütem";
inline constexpr std::string_view kTickRangeDash = "–";
// The second line of a file after the first: the one it follows, "előző fájl: run.3.csv".
inline constexpr std::string_view kPreviousFileText = "előző fájl: ";
// The last line when the program ends the record in order.
inline constexpr std::string_view kRecordEndText = "a napló vége";
// The program's own lines that stopped reaching their reader, by stream and cause:
// "a szabványos kimenet sorai elvesznek: senki sem olvassa".
inline constexpr std::string_view kStandardOutputText = "a szabványos kimenet";
inline constexpr std::string_view kStandardErrorText = "a szabványos hibakimenet";
inline constexpr std::string_view kOutputLinesLostText = " sorai elvesznek: ";

// What the user reads, each followed by the file's name and the cause or what follows.
inline constexpr std::string_view kCannotCreateText = "a futási napló nem hozható létre: ";
inline constexpr std::string_view kWriteFailedText = "a futási napló írása nem sikerült: ";
inline constexpr std::string_view kWritesAgainText = "a futási napló írása újra sikerül: ";
inline constexpr std::string_view kNoReaderText =
    "a futási napló csövét még nem olvassa senki, a napló akkor indul, amikor valaki olvasni "
    "kezdi: ";
inline constexpr std::string_view kReaderLeftText =
    "a futási napló csövét már nem olvassa senki, a napló véget ért: ";
inline constexpr std::string_view kNewFileFailedText = "a futási napló új fájlja nem kezdhető el: ";
inline constexpr std::string_view kLastLinesLostText =
    "a futási napló utolsó sorai nem kerültek ki: ";

}  // namespace vfd
