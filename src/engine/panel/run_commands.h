#pragma once
// Which terminal commands make the motor turn, and the one that stops it: what the stop
// action and the question on closing go by. Beside the catalogue, which they refer to.

#include <array>
#include <chrono>
#include <string_view>

#include "engine/panel/command_catalogue.h"

namespace vfd {

// The latched commands under which the drive runs while they are on. The jogs, "Start
// Nyomógomb" and the other pulses end by themselves; "DC fék", "Freki tartás" and the
// program selections hold or choose, but start nothing without "Start Kapcsoló".
inline constexpr std::array<int, 1> kRunCommandBoxes{1};  // "Start Kapcsoló"
inline constexpr int kStopBox = 8;                        // "Stop", a pulse
// The commands that start a drive: a drive sent one of them on stays started until it is
// sent "Stop", whatever address is selected meanwhile.
inline constexpr std::array<int, 2> kStartBoxes{1, 2};  // "Start Kapcsoló", "Start Nyomógomb"

// The commands whose on stops the motor: "Külső hiba" (trips the drive), "Stop",
// "Kipörgés" (lets it coast). Ticked while the line was down, they still go out when it is
// back; any other on made meanwhile does not.
inline constexpr std::array<int, 3> kStoppingBoxes{6, kStopBox, 9};
constexpr bool StopsTheMotor(int box) {
  for (int stopping : kStoppingBoxes) {
    if (stopping == box) return true;
  }
  return false;
}

// Before the program ends the stop frames have this long to go out.
inline constexpr std::chrono::milliseconds kExitStopLimit{3000};
// While they go out the ticks come at least this often, whatever the interval set.
inline constexpr int kExitStopInterval = 100;  // ms

// What the run record says of the frames before the end.
inline constexpr std::string_view kExitStopSentText = "kilépés: a leállítás kiment";
inline constexpr std::string_view kExitStopUnconfirmedText =
    "kilépés: a leállítás kiment, de a hajtás a kilépésig nem jelentette, hogy áll";
inline constexpr std::string_view kExitStopPortLostText =
    "kilépés: a leállítás nem ment ki, a port elveszett";
inline constexpr std::string_view kExitStopNeverOpenedText =
    "kilépés: a leállítás nem ment ki, a port nem nyílt meg";
inline constexpr std::string_view kExitStopLateText =
    "kilépés: a leállítás nem ment ki a kilépésre szabott idő alatt";
inline constexpr std::string_view kExitNoStopText =
    "kilépés: leállítás nem kellett, ez a futás nem indított hajtást";
inline constexpr std::string_view kExitOffsNotSentText =
    "kilépés: leállítás nem kellett, ez a futás nem indított hajtást; a kikapcsolások nem "
    "mentek ki";

// The stop action: its key, its name in the group's menu, its tool tip.
inline constexpr std::string_view kStopKey = "F12";
inline constexpr std::string_view kStopActionText = "Leállítás";
inline constexpr std::string_view kStopToolTip =
    "a Start Kapcsoló ki, a Stop be; a csoport jobb gombos menüjében is";

// The question when the window is closed while the drive is commanded to run.
inline constexpr std::string_view kCloseQuestionTitle = "Kilépés";
inline constexpr std::string_view kCloseQuestionText =
    "A hajtás indítva van. Leállítsa kilépés előtt?";
inline constexpr std::string_view kStopAndExitChoice = "Leállítás és kilépés";
inline constexpr std::string_view kExitWithoutStopChoice = "Kilépés leállítás nélkül";
inline constexpr std::string_view kCancelChoice = "Mégse";

}  // namespace vfd
