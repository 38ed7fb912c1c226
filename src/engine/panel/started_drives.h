#pragma once
// The drives this run has started, whichever address is selected now, and the frames that
// stop those that are not selected. The command states of the panel are those of the
// selected drive; a drive started before the address was switched keeps its own here, so
// that the stop reaches it too.

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <optional>

namespace vfd {

// A command frame for a drive other than the selected one: box `box` on or off at `address`.
struct StopFrame {
  std::uint8_t address = 0;
  int box = 0;
  bool on = false;
  bool operator==(const StopFrame&) const = default;
};

class StartedDrives {
 public:
  // A command went out to `address`: a start remembers the drive, "Stop" on forgets it.
  void Sent(std::uint8_t address, int box, bool on);
  // Sent a start since its last "Stop".
  bool Started(std::uint8_t address) const { return started_[address]; }
  bool Any() const { return started_.any(); }
  bool AnyBut(std::uint8_t address) const;

  // For every started drive but `selected`: the offs of the starts still on there, then
  // "Stop" on and off. A drive queued already is not queued again.
  void QueueStops(std::uint8_t selected);
  // The next of them, until it is taken as sent.
  std::optional<StopFrame> NextStop() const;
  void StopSent();
  bool StopsQueued() const { return !queue_.empty(); }

 private:
  std::bitset<256> started_;
  std::array<std::uint8_t, 256> startsOn_{};  // a bit per entry of kStartBoxes
  std::deque<StopFrame> queue_;
};

}  // namespace vfd
