/*
 * Turns each tick's link and port events into journal lines on standard error, and loads a watch
 * file's entries into a watch list, journaling the reason when the file cannot be read.
 */
#include "programs/common/headless_journal.h"

#include <string>

#include "engine/watch/watch_file.h"
#include "programs/common/program_output.h"
#include "services/record/record_notes.h"
#include "services/record/record_texts.h"

namespace vfd {

void JournalLine(std::string_view text) {
  WriteErrorLine(text);
}

TickObserver JournalObserver() {
  return [](const TickReport& report) {
    if (report.link) {
      // A link event carries its count of missed ticks, so 3 missed ticks give "TEXT (3 ütem)".
      JournalLine(std::string(LinkEventText(report.link->kind)) + " (" +
                  std::to_string(report.link->missedTicks) + " ütem)");
    }
    for (const PortEvent& event : report.portEvents) JournalLine(PortEventText(event));
  };
}

bool AddWatchFile(WatchList& list, const std::string& path) {
  const auto entries = ReadWatchFile(path);
  if (!entries) {
    JournalLine(entries.Reason());
    return false;
  }
  for (const WatchEntry& entry : *entries) list.Add(entry);
  return true;
}

}  // namespace vfd
