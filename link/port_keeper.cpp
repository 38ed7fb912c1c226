#include "link/port_keeper.h"

#include <utility>

namespace vfd {

std::optional<PortEvent> PortKeeper::BeforeTick(const SteadyClock& clock) {
  if (chosen_) {
    name_ = *std::exchange(chosen_, std::nullopt);
    lostSince_.reset();
    // The operator asked for this one: a failure is told at once, as at the start.
    const bool opened = link_.Open(name_) != 0;
    return PortEvent{PortEvent::Kind::kChosen, name_, opened};
  }
  if (!lostSince_) return std::nullopt;
  const TimePoint now = clock();
  if (now - lastTry_ < kReopenInterval) return std::nullopt;
  ++attempts_;
  if (link_.OpenQuietly(name_) == 0) {
    // From the try's end: a connect that ran into its limit leaves the window a whole second
    // before the next one.
    lastTry_ = clock();
    return std::nullopt;
  }
  const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(now - *lostSince_);
  lostSince_.reset();
  return PortEvent{PortEvent::Kind::kBack, name_, true, gap};
}

std::optional<PortEvent> PortKeeper::AfterTick(const SteadyClock& clock) {
  if (lostSince_ || !link_.Lost()) return std::nullopt;
  lostSince_ = clock();
  lastTry_ = *lostSince_;
  attempts_ = 0;
  lostCause_ = link_.LostCause();
  return PortEvent{PortEvent::Kind::kLost, name_, false, {}, lostCause_};
}

}  // namespace vfd
