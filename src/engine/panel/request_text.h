#pragma once
// What a request asked of the drive, in words, for the run record: the command and whether
// on or off, the setpoint with its value and unit, or the idle poll.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/request_frame.h"

namespace vfd {

inline constexpr std::string_view kIdlePollText = "üres lekérdezés";
inline constexpr std::string_view kCommandOnText = "be";
inline constexpr std::string_view kCommandOffText = "ki";
inline constexpr std::string_view kSetpointText = "alapjel";
inline constexpr std::string_view kNoKindText = "nincs fajta";

// "Stop be", "Start Kapcsoló ki", "alapjel Vezérlés alapjel [0,1Hz]: 50,0 Hz",
// "üres lekérdezés". A command's name is that of the box shown for the numbering in force
// (under RZA numbering 18 is "Módosítás", not the hidden "Analóg Csere").
std::string RequestText(const RequestFields& request, std::uint8_t rzaNumbering,
                        std::string_view separator);

}  // namespace vfd
