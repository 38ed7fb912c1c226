#pragma once
// The selected drive at a glance: whether it stands, runs or is in fault, read from its
// watched state word.

#include <cstdint>
#include <optional>
#include <string>

#include "core/protocol/reply_text.h"
#include "engine/watch/watch_list.h"

namespace vfd {

struct DriveGlance {
  DriveCondition condition = DriveCondition::kStands;
  std::string text;     // "Áll", "Megy", or "Hiba: " and the fault text
  bool silent = false;  // the state word's row has fallen silent: the text is the last known
  bool operator==(const DriveGlance&) const = default;
};

// Nothing while the drive's state word is not watched or has not answered yet.
std::optional<DriveGlance> GlanceAt(const WatchList& list, std::uint8_t address, WatchTime now);

}  // namespace vfd
