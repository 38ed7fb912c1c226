/*
 * Holds the watched rows, hands them out in turn for idle polls, and records each reply or miss
 * against them. NextIdle alternates: every second call yields nothing, leaving that poll free, and
 * the others take the next row round-robin through next_. Heard updates every row with the
 * matching address and parameter, whatever its type. Silent, Age and UpdatesPerSecond read what
 * Heard stored. Each change to the rows' set or order bumps revision_.
 */
#include "engine/watch/watch_list.h"

#include <algorithm>

#include "core/protocol/display_tables.h"

namespace vfd {

bool WatchList::Add(const WatchEntry& entry) {
  // Invalid and duplicate entries are refused, so each entry appears at most once.
  if (!IsValidEntry(entry)) return false;
  if (std::ranges::any_of(rows_, [&](const WatchRow& row) { return row.entry == entry; })) {
    return false;
  }
  WatchRow row;
  row.entry = entry;
  rows_.push_back(std::move(row));
  ++revision_;
  return true;
}

std::size_t WatchList::AddAllParameters(std::uint8_t address, DriveType type) {
  std::size_t added = 0;
  const auto count = ParameterTable(type).size();
  for (std::size_t p = 0; p < count; ++p) {
    // Add refuses duplicates, so the count is only of rows newly added.
    if (Add({address, type, static_cast<std::uint8_t>(p)})) ++added;
  }
  return added;
}

std::size_t WatchList::AddStateScan(DriveType type) {
  std::size_t added = 0;
  for (int a = kFirstDriveAddress; a <= kLastDriveAddress; ++a) {
    if (Add({static_cast<std::uint8_t>(a), type, kStateWordParameter})) ++added;
  }
  return added;
}

void WatchList::Remove(std::size_t row) {
  if (row >= rows_.size()) return;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  // The turn stays with the entry that was next.
  if (next_ > row) --next_;
  ++revision_;
}

bool WatchList::Move(std::size_t row, int by) {
  const auto to = static_cast<std::ptrdiff_t>(row) + by;
  if (row >= rows_.size() || to < 0 || to >= static_cast<std::ptrdiff_t>(rows_.size())) {
    return false;
  }
  std::swap(rows_[row], rows_[static_cast<std::size_t>(to)]);
  ++revision_;
  return true;
}

void WatchList::Clear() {
  rows_.clear();
  next_ = 0;
  ++revision_;
}

std::vector<WatchEntry> WatchList::Entries() const {
  std::vector<WatchEntry> entries;
  for (const WatchRow& row : rows_) entries.push_back(row.entry);
  return entries;
}

std::optional<WatchEntry> WatchList::NextIdle() {
  if (rows_.empty()) return std::nullopt;
  selectedNext_ = !selectedNext_;
  if (!selectedNext_) return std::nullopt;
  return NextEntry();
}

std::optional<WatchEntry> WatchList::NextEntry() {
  if (rows_.empty()) return std::nullopt;
  // next_ equals the size once the last row has been handed out; it wraps to the first row.
  if (next_ >= rows_.size()) next_ = 0;
  return rows_[next_++].entry;
}

void WatchList::Heard(std::uint8_t address, std::uint8_t parameter,
                      std::optional<std::uint16_t> value, WatchTime now) {
  for (WatchRow& row : rows_) {
    if (row.entry.address != address || row.entry.parameter != parameter) continue;
    if (!value) {
      // Only the first miss in a run sets firstMissedAt; a reply clears both it and the count.
      if (row.missed++ == 0) row.firstMissedAt = now;
      continue;
    }
    row.value = value;
    row.answeredAt = now;
    row.missed = 0;
    row.firstMissedAt.reset();
    row.recent.push_back(now);
    while (now - row.recent.front() > kRateWindow) row.recent.pop_front();
  }
}

bool WatchList::Silent(std::size_t row, WatchTime now) const {
  const WatchRow& r = rows_.at(row);
  if (r.missed == 0) return false;
  if (r.missed >= kRowSilentRequests) return true;
  // Never answered: silent a while after the first request that went unanswered.
  const WatchTime heard = r.answeredAt.value_or(*r.firstMissedAt);
  return now - heard >= kRowSilentTime;
}

bool WatchList::AddressSilent(std::uint8_t address, WatchTime now) const {
  bool listed = false;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].entry.address != address) continue;
    listed = true;
    if (!Silent(i, now)) return false;
  }
  // An address with no rows is not silent.
  return listed;
}

double WatchList::UpdatesPerSecond(std::size_t row, WatchTime now) const {
  const auto& recent = rows_.at(row).recent;
  // Counts again within the window, because old times are pruned only when a reply arrives.
  const auto within =
      std::ranges::count_if(recent, [&](WatchTime t) { return now - t <= kRateWindow; });
  return static_cast<double>(within) / std::chrono::duration<double>(kRateWindow).count();
}

std::optional<std::chrono::milliseconds> WatchList::Age(std::size_t row, WatchTime now) const {
  const WatchRow& r = rows_.at(row);
  if (!r.answeredAt) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::milliseconds>(now - *r.answeredAt);
}

}  // namespace vfd
