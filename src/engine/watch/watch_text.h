#pragma once
// The watch list as text, for the command line and for files: one group a line,
// ADDRESS[:TYPE]:PARAMETERS, such as "3:0,2,3" (address 3, parameters 0, 2 and 3, of the
// NBE/NBK/NBT type) or "11:rza:0,18". On the command line groups may also be parted by ';'.
// In a file, '#' begins a comment.

#include <string>
#include <string_view>
#include <vector>

#include "core/base/result.h"
#include "engine/watch/watch_entry.h"

namespace vfd {

// The entries of the text, in its order; the first bad group refuses it all, and says why.
Result<std::vector<WatchEntry>> ParseWatchText(std::string_view text);

// The text ParseWatchText reads back: a line for each run of entries of one drive.
std::string WatchText(const std::vector<WatchEntry>& entries);

// Whether a command line value is the short form rather than the name of a file.
bool LooksLikeWatchText(std::string_view value);

}  // namespace vfd
