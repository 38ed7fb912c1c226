#pragma once
// Tells when the drive has stopped answering and when it answers again: a reply label that
// looks live while the drive is gone is a hazard at a running motor.

#include <chrono>
#include <cstdint>
#include <optional>

namespace vfd {

// The link falls silent after this many ticks without an accepted reply, but never sooner
// than this time after the last one: at short intervals ten ticks are too short a gap.
inline constexpr std::uint32_t kSilentTicks = 10;
inline constexpr std::chrono::milliseconds kSilentTime{1000};

struct LinkEvent {
  enum class Kind { kSilent, kAnswering };
  Kind kind;
  // Ticks without an accepted reply: so far when the link fell silent, in all when the
  // drive answers again.
  std::uint32_t missedTicks;
  bool operator==(const LinkEvent&) const = default;
};

class LinkWatch {
 public:
  // One full tick: whether it accepted a reply, and when it ran. Returns the event when the
  // link changed with it.
  std::optional<LinkEvent> Tick(bool accepted, std::chrono::steady_clock::time_point now);
  bool Silent() const { return silent_; }

 private:
  std::optional<std::chrono::steady_clock::time_point> since_;  // last reply, or first tick
  std::uint32_t missed_ = 0;
  bool silent_ = false;
};

}  // namespace vfd
