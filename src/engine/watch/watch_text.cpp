/*
 * Reads and writes the watch list's text form. ParseWatchText cuts the text into groups at
 * newlines and ';', drops '#' comments and blank groups, and hands each group to ParseGroup, which
 * appends one entry per parameter. The first bad group ends the parse with its reason. WatchText
 * writes entries back in their order, starting a line whenever the address or type changes.
 * LooksLikeWatchText checks only for a number before the first colon.
 */
#include "engine/watch/watch_text.h"

#include <charconv>

#include "core/protocol/display_tables.h"

namespace vfd {

namespace {

// Strips spaces, tabs and carriage returns from both ends; text that is all blanks gives an empty
// view.
std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The whole text must be a decimal number that fits in an unsigned: "3" gives 3, while "", "3a" or
// "-1" give nothing.
std::optional<unsigned> Number(std::string_view s) {
  unsigned n = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (error != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return n;
}

// One group, ADDRESS[:TYPE]:PARAMETERS, added to `entries`; the reason when it is bad.
std::optional<std::string> ParseGroup(std::string_view group, std::vector<WatchEntry>& entries) {
  const std::string bad = "Hibás figyelési sor: \"" + std::string(group) + "\"";
  const auto colon = group.find(':');
  if (colon == std::string_view::npos) return bad + " (cím:paraméterek, például 3:0,2,3)";
  const auto address = Number(Trimmed(group.substr(0, colon)));
  if (!address || *address < kFirstDriveAddress || *address > kLastDriveAddress) {
    return bad + " (a cím 1 és 16 közé esik)";
  }
  std::string_view rest = group.substr(colon + 1);
  // A group with no middle TYPE part, such as "3:0,2", is of the NBE/NBK/NBT type.
  DriveType type = DriveType::kNbe;
  if (const auto second = rest.find(':'); second != std::string_view::npos) {
    const auto named = DriveTypeFromName(Trimmed(rest.substr(0, second)));
    if (!named) return bad + " (típus: nbe vagy rza)";
    type = *named;
    rest = rest.substr(second + 1);
  }
  // Each comma-separated item is checked against the chosen type's table. Entries already pushed
  // for this group stay in `entries` on failure, but the caller then drops the whole vector.
  while (true) {
    const auto comma = rest.find(',');
    // With no further comma, substr takes the rest of the group. An empty item, as after the
    // trailing comma of "3:0,", fails as not a number.
    const auto parameter = Number(Trimmed(rest.substr(0, comma)));
    if (!parameter || FindParameter(type, *parameter) == nullptr) {
      return bad + " (nincs ilyen paraméter az " + std::string(DriveTypeName(type)) + " típusnál)";
    }
    entries.push_back(
        {static_cast<std::uint8_t>(*address), type, static_cast<std::uint8_t>(*parameter)});
    if (comma == std::string_view::npos) return std::nullopt;
    rest = rest.substr(comma + 1);
  }
}

}  // namespace

Result<std::vector<WatchEntry>> ParseWatchText(std::string_view text) {
  std::vector<WatchEntry> entries;
  while (!text.empty()) {
    // A ';' parts groups just as a newline does. After the last group the remaining text becomes
    // empty, which ends the loop.
    const auto end = text.find_first_of("\n;");
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // A '#' anywhere cuts off the rest of the group as a comment.
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    if (auto reason = ParseGroup(line, entries)) return Failure{*reason};
  }
  return entries;
}

std::string WatchText(const std::vector<WatchEntry>& entries) {
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const WatchEntry& e = entries[i];
    // Only adjacent entries of one address and type share a line. Entries 3:0, 3:2 and 11:0 of one
    // type make two lines, the first ending "0,2". A later run of address 3 starts a new line,
    // which keeps the order.
    const bool sameDrive =
        i > 0 && entries[i - 1].address == e.address && entries[i - 1].type == e.type;
    if (sameDrive) {
      text += ",";
    } else {
      if (i > 0) text += "\n";
      text += std::to_string(e.address) + ":" + std::string(DriveTypeShortName(e.type)) + ":";
    }
    text += std::to_string(e.parameter);
  }
  if (!text.empty()) text += "\n";
  return text;
}

bool LooksLikeWatchText(std::string_view value) {
  const auto colon = value.find(':');
  // Refuses a colon at the start; "3:0" passes, while text with nothing numeric before its first
  // colon is taken as a file name.
  return colon != std::string_view::npos && colon > 0 &&
         Number(Trimmed(value.substr(0, colon))).has_value();
}

}  // namespace vfd
