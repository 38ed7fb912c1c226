#pragma once
// A setpoint typed by the operator, in the unit of the selected kind, turned into the slider
// position that sends it: the inverse of MakeSetpoint.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/result.h"

namespace vfd {

// The setpoint label opens an input in place on a double click or on this key.
inline constexpr std::string_view kSetpointEntryKey = "F2";
inline constexpr std::string_view kSetpointEntryToolTip =
    "Dupla kattintás vagy F2: az alapjel beírása a kiválasztott fajta egységében "
    "(Enter: beállítja a csúszkát, Esc: mégse)";

// "50", "50,0", "50.0" or "50,0 Hz" under kind 0 give 5000. The locale's separator and a
// point are both taken. A value between two that the slider can send goes to the nearest;
// the reason for a text that is no number or lies outside the kind's range is in Hungarian.
Result<int> TypedSetpointPosition(int kind, std::string_view text, std::string_view separator);

// The value at `position` as the operator would type it: "50,0" (no unit, no exponent).
std::string SetpointInputText(int kind, int position, std::string_view separator);

// A value as sent, in the kind's unit: "50,0 Hz", "-20480", "12,3 s".
std::string SetpointValueText(int kind, std::int64_t value, std::string_view separator);

// The range of the kind's values with its unit, as the messages give it: "0,0 – 100,0 Hz".
std::string SetpointRangeText(int kind, std::string_view separator);

}  // namespace vfd
