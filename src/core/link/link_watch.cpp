/*
 * Counts ticks since the last accepted reply; silence is told once, after both kSilentTicks ticks
 * and kSilentTime, and the next reply tells the total missed.
 */
#include "core/link/link_watch.h"

namespace vfd {

std::optional<LinkEvent> LinkWatch::Tick(bool accepted, std::chrono::steady_clock::time_point now) {
  // The first tick starts the silence clock.
  if (!since_) since_ = now;
  if (accepted) {
    std::optional<LinkEvent> event;
    if (silent_) event = LinkEvent{LinkEvent::Kind::kAnswering, missed_};
    silent_ = false;
    missed_ = 0;
    since_ = now;
    return event;
  }
  ++missed_;
  if (silent_ || missed_ < kSilentTicks || now - *since_ < kSilentTime) return std::nullopt;
  silent_ = true;
  return LinkEvent{LinkEvent::Kind::kSilent, missed_};
}

}  // namespace vfd
