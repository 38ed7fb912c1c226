/*
 * Keeps two things per address: whether a start went out since the last Stop, and which start
 * commands are still on. From these it builds a queue of stop frames for drives other than the
 * selected one. The caller sends NextStop's frame and then calls StopSent. StopSent pops the frame
 * and feeds it back through Sent, so the bookkeeping clears as the stops go out.
 */
#include "engine/panel/started_drives.h"

#include <algorithm>

#include "engine/panel/run_commands.h"

namespace vfd {

namespace {

// The bit of a start command in a drive's mask; none for another box.
std::optional<unsigned> StartBit(int box) {
  // The bit is the command's index in kStartBoxes: box 1 gives bit 0, box 2 gives bit 1.
  const auto* found = std::find(kStartBoxes.begin(), kStartBoxes.end(), box);
  if (found == kStartBoxes.end()) return std::nullopt;
  return static_cast<unsigned>(found - kStartBoxes.begin());
}

}  // namespace

void StartedDrives::Sent(std::uint8_t address, int box, bool on) {
  if (const std::optional<unsigned> bit = StartBit(box)) {
    const auto mask = static_cast<std::uint8_t>(1u << *bit);
    if (on) {
      startsOn_[address] |= mask;
      started_[address] = true;
    } else {
      // An off clears only its own bit; the drive stays started, since only Stop on forgets it.
      startsOn_[address] &= static_cast<std::uint8_t>(~mask);
    }
    return;
  }
  if (box == kStopBox && on) started_[address] = false;
}

bool StartedDrives::AnyBut(std::uint8_t address) const {
  std::bitset<256> others = started_;
  others[address] = false;
  return others.any();
}

void StartedDrives::QueueStops(std::uint8_t selected) {
  for (std::size_t a = 0; a < started_.size(); ++a) {
    const auto address = static_cast<std::uint8_t>(a);
    if (!started_[a] || address == selected) continue;
    if (std::any_of(queue_.begin(), queue_.end(),
                    [&](const StopFrame& frame) { return frame.address == address; })) {
      continue;
    }
    for (std::size_t bit = 0; bit < kStartBoxes.size(); ++bit) {
      if ((startsOn_[a] >> bit & 1u) != 0) queue_.push_back({address, kStartBoxes[bit], false});
    }
    queue_.push_back({address, kStopBox, true});
    // The input is not left held: the next start there would find it on.
    queue_.push_back({address, kStopBox, false});
  }
}

std::optional<StopFrame> StartedDrives::NextStop() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.front();
}

void StartedDrives::StopSent() {
  if (queue_.empty()) return;
  const StopFrame frame = queue_.front();
  queue_.pop_front();
  Sent(frame.address, frame.box, frame.on);
}

}  // namespace vfd
