#pragma once
// The watch list in a file, as watch_text.h writes it.

#include <string>
#include <vector>

#include "core/base/result.h"
#include "engine/watch/watch_entry.h"

namespace vfd {

Result<std::vector<WatchEntry>> ReadWatchFile(const std::string& path);
// False when the file cannot be written whole.
bool WriteWatchFile(const std::string& path, const std::vector<WatchEntry>& entries);

// The short form itself, or the file it names.
Result<std::vector<WatchEntry>> WatchEntriesOf(const std::string& value);

}  // namespace vfd
