#include "core/link/port_keeper.h"

#include <utility>

namespace vfd {

void PortKeeper::Open() {
  link_.StartOpen(name_, true);
  trying_ = Trying::kFirst;
}

bool PortKeeper::Opening() {
  if (trying_ != Trying::kFirst && trying_ != Trying::kChosen) return false;
  if (link_.Opening()) return true;
  if (trying_ == Trying::kChosen) {
    chosenEnd_ = PortEvent{PortEvent::Kind::kChosen, name_, link_.IsOpen()};
  }
  trying_ = Trying::kNothing;
  return false;
}

std::optional<PortEvent> PortKeeper::BeforeTick(const SteadyClock& clock) {
  Opening();
  // A port chosen waits for the open under way, a lost port's try too: two opens never run
  // at once, and one let go half-way could still take a server's only connection.
  if (chosen_ && !link_.Opening()) {
    name_ = *std::exchange(chosen_, std::nullopt);
    lostSince_.reset();
    // The operator asked for this one: a failure is told at once, as at the start.
    link_.StartOpen(name_, true);
    trying_ = Trying::kChosen;
    Opening();
  }
  if (chosenEnd_) return std::exchange(chosenEnd_, std::nullopt);
  if (!lostSince_) return std::nullopt;
  const TimePoint now = clock();
  if (trying_ == Trying::kNothing) {
    if (now - lastTry_ < kReopenInterval) return std::nullopt;
    ++attempts_;
    link_.StartOpen(name_, false);
    trying_ = Trying::kLost;
  }
  if (link_.Opening()) return std::nullopt;
  trying_ = Trying::kNothing;
  if (!link_.IsOpen()) {
    // From the try's end: a try that ran into its connect limit is not followed at once by
    // the next.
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
