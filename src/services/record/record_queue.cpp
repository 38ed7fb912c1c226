/*
 * Implements the bounded hand-off between the tick thread and the record's thread. All state sits
 * under one mutex: Push appends or counts a loss, Take drains everything at once, and Close wakes
 * the waiting taker. Lost ticks gather in lost_ until an entry fits, and that entry carries them
 * out as lostBefore.
 */
#include "services/record/record_queue.h"

#include <algorithm>
#include <utility>

namespace vfd {

void LostTicks::Add(std::uint32_t tick) {
  // The first tick sets both ends; after that each end only widens. For example, adding 7 and then
  // 3 gives first 3, last 7, count 2.
  first = count == 0 ? tick : std::min(first, tick);
  last = count == 0 ? tick : std::max(last, tick);
  ++count;
}

void LostTicks::Add(const LostTicks& other) {
  if (!other) return;
  first = count == 0 ? other.first : std::min(first, other.first);
  last = count == 0 ? other.last : std::max(last, other.last);
  count += other.count;
}

bool RecordQueue::Push(RecordEntry entry) {
  {
    std::lock_guard lock(mutex_);
    // One entry always fits into an empty queue, however small it was made.
    if (closed_ || (bytes_ + entry.text.size() > capacity_ && !entries_.empty())) {
      lost_.Add(entry.tick);
      ++dropped_;
      return false;
    }
    // The losses ride on the entry that fits, so the writer can note them just before that entry's
    // line.
    entry.lostBefore.Add(lost_);
    lost_ = {};
    bytes_ += entry.text.size();
    entries_.push_back(std::move(entry));
  }
  wake_.notify_one();
  return true;
}

bool RecordQueue::Take(std::vector<RecordEntry>& into, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wakeups, and when the limit passes first the queue is drained
  // anyway, possibly of nothing.
  wake_.wait_for(lock, limit, [this] { return closed_ || !entries_.empty(); });
  for (RecordEntry& entry : entries_) into.push_back(std::move(entry));
  entries_.clear();
  bytes_ = 0;
  // Entries pushed before Close are still handed out. False comes only when the queue is closed
  // and this call moved nothing.
  return !(closed_ && into.empty());
}

void RecordQueue::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  wake_.notify_one();
}

LostTicks RecordQueue::TakeLost() {
  std::lock_guard lock(mutex_);
  return std::exchange(lost_, {});
}

std::uint64_t RecordQueue::Dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

}  // namespace vfd
