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
  int pulseLength;           // ticks until the panel releases the box; 0 for a latched command
  bool impulseGated;         // the pulse only runs while "Imp." is checked
  bool nbeOnly;              // shown only for the NBE/NBK/NBT type
  std::string_view purpose;  // what the input does, for the box's tool tip
};

// clang-format off
inline constexpr std::array<CommandEntry, kCommandCount> kCommandCatalogue{{
    {1, "Start Kapcsoló", 0, false, false, "indítás kapcsolóval: amíg be van jelölve, a hajtás jár"},
    {2, "Start Nyomógomb", 20, false, false, "indítás nyomógombbal"},
    {3, "Előre / H.", 20, true, false, "forgásirány: előre vagy hátra"},
    {4, "Kúszás Normál", 5, false, false, "kúszás (lassú léptetés) a normál irányban"},
    {5, "Kúszás Inverz", 5, false, false, "kúszás (lassú léptetés) a fordított irányban"},
    {6, "Külső hiba", 20, false, false, "külső hiba: a hajtás hibával leáll"},
    {7, "Nyugtázás", 20, false, false, "a hiba nyugtázása"},
    {8, "Stop", 20, false, false, "leállítás"},
    {9, "Kipörgés", 20, false, false, "kipörgés: a motor szabadon kifut"},
    {10, "DC fék", 0, false, false, "egyenáramú fékezés"},
    {11, "Freki tartás", 0, false, false, "a frekvencia tartása"},
    {12, "Motorpoti Fel", 5, false, false, "motorpotenciométer: fel"},
    {13, "Motorpoti Le", 5, false, false, "motorpotenciométer: le"},
    {14, "Vezérlés / Szab.", 0, false, false, "vezérlés vagy szabályozás választása"},
    {15, "Program Tiltás", 0, false, false, "a program tiltása"},
    {16, "Program Stop", 0, false, false, "a program megállítása"},
    {17, "Program Lép", 20, false, false, "a program következő lépése"},
    {18, "Analóg Csere", 0, false, true, "az analóg alapjelek cseréje"},
    {19, "Módosítás", 0, false, false, "a Módosítás bemenet"},
    {20, "Számláló1 Fel", 20, false, false, "1. számláló: fel"},
    {21, "Számláló1 Le", 20, false, false, "1. számláló: le"},
    {22, "Számláló1 Nulla", 20, false, false, "1. számláló nullázása"},
    {23, "Számláló2 Fel", 20, false, false, "2. számláló: fel"},
    {24, "Számláló2 Le", 20, false, false, "2. számláló: le"},
    {25, "Számláló2 Nulla", 20, false, false, "2. számláló nullázása"},
    {26, "IFA pozíció Nulla", 20, false, true, "az IFA pozíció nullázása"},
    {27, "Program1", 0, false, false, "az 1. program választása"},
    {28, "Program2", 0, false, false, "a 2. program választása"},
    {29, "Program3", 0, false, false, "a 3. program választása"},
    {30, "Program4", 0, false, false, "a 4. program választása"},
    {31, "Program5", 0, false, false, "az 5. program választása"},
    {32, "Program6", 0, false, false, "a 6. program választása"},
    {33, "Program7", 0, false, false, "a 7. program választása"},
    {34, "Program8", 0, false, false, "a 8. program választása"},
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
