/*
 * Reads and writes the watch list in binary mode, as text through watch_text.h.
 */
#include "engine/watch/watch_file.h"

#include <fstream>
#include <sstream>

#include "engine/watch/watch_text.h"

namespace vfd {

Result<std::vector<WatchEntry>> ReadWatchFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Failure{"A figyelési lista nem olvasható: " + path};
  std::ostringstream text;
  text << file.rdbuf();
  return ParseWatchText(text.str());
}

bool WriteWatchFile(const std::string& path, const std::vector<WatchEntry>& entries) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << WatchText(entries);
  file.close();
  // Checked after close, so a failure while flushing the last bytes also counts.
  return !file.fail();
}

Result<std::vector<WatchEntry>> WatchEntriesOf(const std::string& value) {
  // A value that looks like the short form is parsed directly; anything else is taken as a path.
  if (LooksLikeWatchText(value)) return ParseWatchText(value);
  return ReadWatchFile(value);
}

}  // namespace vfd
