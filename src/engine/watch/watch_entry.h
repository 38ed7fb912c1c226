#pragma once
// One value the panel follows beside the selected one: a drive on the line, its type, and one
// of its parameters.

#include <cstdint>

#include "core/protocol/drive_type.h"
#include "core/protocol/wire.h"

namespace vfd {

struct WatchEntry {
  std::uint8_t address = kFirstDriveAddress;
  DriveType type = DriveType::kNbe;
  std::uint8_t parameter = 0;
  bool operator==(const WatchEntry&) const = default;
};

// An address on the line and a parameter that the type's table holds.
bool IsValidEntry(const WatchEntry& entry);

}  // namespace vfd
