#pragma once
// The 34 terminal commands of the "Sorkapocs parancsok" group, in priority order.

#include <array>
#include <cstdint>
#include <string_view>

namespace vfd {

inline constexpr int kCommandCount = 34;
inline constexpr int kImpulseBox = 36;  // "Imp.": gates the pulse of CheckBox3

struct CommandEntry {
  int box;  // N: CheckBox<N>, also the command number under NBE/NBK/NBT numbering
  std::string_view caption;
  int pulseLength;    // ticks until the panel releases the box; 0 for a latched command
  bool impulseGated;  // the pulse only runs while "Imp." is checked
  bool nbeOnly;       // shown only for the NBE/NBK/NBT type
};

// clang-format off
inline constexpr std::array<CommandEntry, kCommandCount> kCommandCatalogue{{
    {1, "Start Kapcsoló", 0, false, false},
    {2, "Start Nyomógomb", 20, false, false},
    {3, "Előre / H.", 20, true, false},
    {4, "Kúszás Normál", 5, false, false},
    {5, "Kúszás Inverz", 5, false, false},
    {6, "Külső hiba", 20, false, false},
    {7, "Nyugtázás", 20, false, false},
    {8, "Stop", 20, false, false},
    {9, "Kipörgés", 20, false, false},
    {10, "DC fék", 0, false, false},
    {11, "Freki tartás", 0, false, false},
    {12, "Motorpoti Fel", 5, false, false},
    {13, "Motorpoti Le", 5, false, false},
    {14, "Vezérlés / Szab.", 0, false, false},
    {15, "Program Tiltás", 0, false, false},
    {16, "Program Stop", 0, false, false},
    {17, "Program Lép", 20, false, false},
    {18, "Analóg Csere", 0, false, true},
    {19, "Módosítás", 0, false, false},
    {20, "Számláló1 Fel", 20, false, false},
    {21, "Számláló1 Le", 20, false, false},
    {22, "Számláló1 Nulla", 20, false, false},
    {23, "Számláló2 Fel", 20, false, false},
    {24, "Számláló2 Le", 20, false, false},
    {25, "Számláló2 Nulla", 20, false, false},
    {26, "IFA pozíció Nulla", 20, false, true},
    {27, "Program1", 0, false, false},
    {28, "Program2", 0, false, false},
    {29, "Program3", 0, false, false},
    {30, "Program4", 0, false, false},
    {31, "Program5", 0, false, false},
    {32, "Program6", 0, false, false},
    {33, "Program7", 0, false, false},
    {34, "Program8", 0, false, false},
}};
// clang-format on

inline constexpr std::string_view kImpulseCaption = "Imp.";

// The number a command goes out under. RZA numbering (any nonzero flag) closes up the
// places of the two NBE-only boxes, which keep 18 and 26 themselves.
constexpr int CommandNumber(int box, std::uint8_t rzaNumbering) {
  if (rzaNumbering == 0 || box <= 18 || box == 26) return box;
  if (box <= 25) return box - 1;
  return box - 2;
}

}  // namespace vfd
