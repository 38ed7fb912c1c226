#pragma once
// What each status bar panel counts and what a healthy figure looks like, for its tool tip;
// and what the reply label says while the drive is silent.

#include <array>
#include <string_view>

#include "engine/panel/form_description.h"

namespace vfd {

inline constexpr std::array<std::string_view, kStatusPanels.size()> kStatusPanelHelp{
    "A port, amelyen a panel a hajtással beszél (38400 baud, 8N1).",
    "TX: az eddigi ütemek száma; az első után minden ütem pontosan egy kérést küld. "
    "Rendben: ütemenként eggyel nő.",
    "RX: az elfogadott válaszok száma (egész keret a hajtás címéről, a kért paraméterrel). "
    "Rendben: ütemenként eggyel nő, mint a TX.",
    "TX-RX: a kettő különbsége, a válasz beolvasása előtt. Rendben: állandóan 2 (az utolsó "
    "kérés válasza még úton van). Ha ütemenként nő, a válaszok elmaradnak vagy hibásak.",
    "J: az ütemben beolvasott bájtok. Rendben: 16 (egy válasz) minden ütemben. "
    "0: nem jött semmi (port, kábel, táp, sebesség); 32: két válasz; más: zaj a vonalon "
    "vagy késő válasz.",
};

// The reply label's tool tip while the drive is silent, before the time of its last reply.
inline constexpr std::string_view kSilentSinceText =
    "A hajtás nem válaszol. A kijelzett érték az utolsó válasza, ekkor jött: ";
inline constexpr std::string_view kSilentNoReplyText = "A hajtás még nem válaszolt.";
// How that time is written: the clock and the date, for a person.
inline constexpr std::string_view kSilentTimeFormat = "yyyy-MM-dd HH:mm:ss";

}  // namespace vfd
