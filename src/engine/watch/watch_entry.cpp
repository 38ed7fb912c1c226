#include "engine/watch/watch_entry.h"

#include "core/protocol/display_tables.h"

namespace vfd {

// Accepts an address within the drive range whose type's table holds the parameter.
bool IsValidEntry(const WatchEntry& entry) {
  return entry.address >= kFirstDriveAddress && entry.address <= kLastDriveAddress &&
         FindParameter(entry.type, entry.parameter) != nullptr;
}

}  // namespace vfd
