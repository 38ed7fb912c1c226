#pragma once
// The run record's lines on their way from the tick to the record's thread, which writes
// them. Bounded by bytes: a file that takes nothing (a pipe nobody reads, a slow disk)
// cannot make the program grow, and a tick never waits for it; a line that does not fit is
// counted as lost, and the next line that fits carries the count to the file.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace vfd {

// Ticks left out of the record: how many, the first and the last of them.
struct LostTicks {
  std::uint64_t count = 0;
  std::uint32_t first = 0;
  std::uint32_t last = 0;

  void Add(std::uint32_t tick);
  void Add(const LostTicks& other);
  explicit operator bool() const { return count != 0; }
};

// One tick's lines, with the ticks lost just before it.
struct RecordEntry {
  std::uint32_t tick = 0;
  std::string time;  // the tick's time as its line gives it, for the record's own lines
  std::string text;
  LostTicks lostBefore;
};

class RecordQueue {
 public:
  explicit RecordQueue(std::size_t capacityBytes) : capacity_(capacityBytes) {}

  // Never waits; false when the entry did not fit and was counted as lost.
  bool Push(RecordEntry entry);
  // Waits until there are entries, the queue is closed, or the time is up, and moves the
  // entries into `into`; false once the queue is closed and empty.
  bool Take(std::vector<RecordEntry>& into, std::chrono::milliseconds limit);
  // No more entries come; Take hands out what is left, then says so.
  void Close();
  // The ticks lost since the last entry that fitted, taken out.
  LostTicks TakeLost();

  std::uint64_t Dropped() const;  // ticks lost because the queue was full, in all

 private:
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<RecordEntry> entries_;
  std::size_t bytes_ = 0;
  LostTicks lost_;
  std::uint64_t dropped_ = 0;
  bool closed_ = false;
};

}  // namespace vfd
