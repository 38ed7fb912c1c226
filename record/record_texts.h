#pragma once
// The run record's words: its columns, what became of each tick's read, the link's events.

#include <array>
#include <string_view>

#include "link/link_watch.h"
#include "protocol/reply_frame.h"

namespace vfd {

inline constexpr std::array<std::string_view, 10> kRecordColumns{
    "idő",       "ütem",        "küldött keret",    "fogadott bájtok",  "eredmény",
    "paraméter", "nyers érték", "kijelzett szöveg", "ellenőrző összeg", "kimaradt ütemek"};

// The first tick opens the port and sends nothing; a later one may read nothing.
inline constexpr std::string_view kFirstTickText = "port megnyitása";
inline constexpr std::string_view kNothingReadText = "nem jött semmi";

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

}  // namespace vfd
