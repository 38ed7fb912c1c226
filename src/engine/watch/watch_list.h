#pragma once
// The watch list: the values followed beside the selected one, what each last answered, and
// whose turn the next idle slot is. The poll cycle asks it for the idle slot's request and
// tells it what came of each request; the watch table reads its rows.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/watch/watch_entry.h"

namespace vfd {

using WatchTime = std::chrono::steady_clock::time_point;

// A row falls silent when its last this many requests went unanswered, or when one did and its
// value is older than kRowSilentTime.
inline constexpr std::uint32_t kRowSilentRequests = 3;
inline constexpr std::chrono::milliseconds kRowSilentTime{1000};
// Updates a second are counted over this much of the latest time.
inline constexpr std::chrono::milliseconds kRateWindow{2000};

struct WatchRow {
  WatchEntry entry;
  std::optional<std::uint16_t> value;  // the last value answered
  std::optional<WatchTime> answeredAt;
  std::optional<WatchTime> firstMissedAt;  // of the requests unanswered since then
  std::uint32_t missed = 0;                // requests unanswered since the last answer
  std::deque<WatchTime> recent;            // answers within the rate window
};

class WatchList {
 public:
  // False when the entry is not valid or listed already.
  bool Add(const WatchEntry& entry);
  // Every parameter of the type's table at this address; the count added.
  std::size_t AddAllParameters(std::uint8_t address, DriveType type);
  // The state word of every address on the line: which drives answer, and how they stand.
  std::size_t AddStateScan(DriveType type);
  void Remove(std::size_t row);
  // Moves a row one place up (-1) or down (+1); false at an end.
  bool Move(std::size_t row, int by);
  void Clear();

  bool Empty() const { return rows_.empty(); }
  std::size_t Size() const { return rows_.size(); }
  const std::vector<WatchRow>& Rows() const { return rows_; }
  std::vector<WatchEntry> Entries() const;
  // Grows with every change of the entries (not of their values).
  std::uint64_t Revision() const { return revision_; }

  // Whose turn an idle slot is: nothing for the selected value, which keeps every other slot,
  // else the next entry in turn. An empty list gives every slot to the selected value.
  std::optional<WatchEntry> NextIdle();
  // The next entry in turn, for a slot the selected value takes no part in; nothing when the
  // list is empty.
  std::optional<WatchEntry> NextEntry();

  // What came of a request to `address` for `parameter`: its value, or nothing when no reply
  // was accepted. Every row of that address and parameter takes it.
  void Heard(std::uint8_t address, std::uint8_t parameter, std::optional<std::uint16_t> value,
             WatchTime now);

  bool Silent(std::size_t row, WatchTime now) const;
  // Listed, and none of its rows answers.
  bool AddressSilent(std::uint8_t address, WatchTime now) const;
  double UpdatesPerSecond(std::size_t row, WatchTime now) const;
  // Since the last answer; nothing before the first.
  std::optional<std::chrono::milliseconds> Age(std::size_t row, WatchTime now) const;

 private:
  std::vector<WatchRow> rows_;
  std::uint64_t revision_ = 0;
  bool selectedNext_ = true;
  std::size_t next_ = 0;
};

}  // namespace vfd
