#pragma once
// The unattended program's journal: a line on standard error for each event of the link and
// the port, none for a tick; a service manager keeps them with their times.

#include <string>
#include <string_view>

#include "core/link/tick_report.h"
#include "engine/watch/watch_list.h"

namespace vfd {

// "drive-panel: TEXT" and a line's end, at once.
void JournalLine(std::string_view text);

// The tick's events as journal lines.
TickObserver JournalObserver();

// The entries of the watch file added to `list`; false, with the reason in the journal, when
// it cannot be read.
bool AddWatchFile(WatchList& list, const std::string& path);

}  // namespace vfd
