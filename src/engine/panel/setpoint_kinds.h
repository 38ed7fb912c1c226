#pragma once
// How each analog setpoint kind shows its value: the unit and the decimals of the label.

#include <array>
#include <string_view>

namespace vfd {

struct SetpointUnit {
  int decimals;  // of the value in its unit, and so of the sent integer's scale
  std::string_view unit;
};

// Indexed by the analog kind; "RS485 timeout" also stands for no kind selected.
inline constexpr std::array<SetpointUnit, 4> kSetpointUnits{{
    {1, "Hz"},  // "Vezérlés alapjel [0,1Hz]": tenths of a hertz
    {2, "%"},   // "Szabályozás alapjel [0,01%]": hundredths of a percent
    {0, ""},    // "32 bites pozíció alapjel": a plain number
    {1, "s"},   // "RS485 timeout [0,1s]": tenths of a second
}};

constexpr const SetpointUnit& SetpointUnitOf(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kSetpointUnits.size())) return kSetpointUnits.back();
  return kSetpointUnits[static_cast<std::size_t>(kind)];
}

}  // namespace vfd
