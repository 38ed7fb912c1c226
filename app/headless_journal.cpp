/*
 * Reports a headless run's events as lines on standard error, each led by the program name. The
 * tick observer writes a link event with its count of missed ticks, then each port event on its
 * own line. A watch file that cannot be read gives its reason as one line, adds nothing to the
 * list and returns false.
 */
#include "app/headless_journal.h"

#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "record/record_notes.h"
#include "record/record_texts.h"
#include "watch/watch_file.h"

namespace vfd {

void JournalLine(std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", kProgramName.data(), static_cast<int>(text.size()),
               text.data());
  // Flushed at once, so each line is out even if the process ends right after it.
  std::fflush(stderr);
}

TickObserver JournalObserver() {
  return [](const TickReport& report) {
    if (report.link) {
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
