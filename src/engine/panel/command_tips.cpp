/*
 * Builds a command box's tool tip from its catalogue entry: caption and purpose, then how the box
 * lets go (latched, a pulse gated by "Imp.", or a plain pulse, with its length at the current
 * interval), and an NBE-only note last.
 */
#include "engine/panel/command_tips.h"

#include "core/protocol/drive_type.h"
#include "core/protocol/fixed_text.h"

namespace vfd {

std::string PulseLengthText(int ticks, int intervalMs, std::string_view separator) {
  // Widened before multiplying so a long pulse at a long interval cannot overflow int; e.g. 20
  // ticks at 100 ms gives 2000 ms, one decimal, "2,0 s".
  const std::int64_t ms = std::int64_t{ticks} * intervalMs;
  // Tenths where they say it all, else as many decimals as the milliseconds need.
  const int decimals = ms % 100 == 0 ? 1 : ms % 10 == 0 ? 2 : 3;
  constexpr int kAllDigits = 15;
  return std::to_string(ticks) + " ütem, most " +
         FixedText(ms, 3, kAllDigits, decimals, separator) + " s";
}

std::string CommandToolTip(const CommandEntry& entry, int intervalMs, std::string_view separator) {
  std::string tip = std::string(entry.caption) + ": " + std::string(entry.purpose) + ".";
  if (entry.pulseLength == 0) {
    tip += " Tartott: bekapcsolva marad, amíg ki nem veszi a pipát.";
  } else if (entry.impulseGated) {
    tip += " Ha az „" + std::string(kImpulseCaption) + "” be van jelölve, impulzus: magától " +
           "kikapcsol " + PulseLengthText(entry.pulseLength, intervalMs, separator) +
           " után; különben tartott.";
  } else {
    tip += " Impulzus: magától kikapcsol " +
           PulseLengthText(entry.pulseLength, intervalMs, separator) + " után.";
  }
  if (entry.nbeOnly) {
    tip += " Csak " + std::string(DriveTypeName(DriveType::kNbe)) + " típusnál.";
  }
  return tip;
}

}  // namespace vfd
