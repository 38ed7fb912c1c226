#pragma once
// Ticking until something has happened, in tests that tick the panel logic themselves.

#include <chrono>
#include <thread>

namespace vfd::testing {

// Calls `tick` until `done` holds, at most `limit` times; the ticks it took, limit + 1 when
// it never held.
template <typename Tick, typename Done>
int TicksUntil(Tick tick, Done done, int limit) {
  for (int ticks = 1; ticks <= limit; ++ticks) {
    tick();
    if (done()) return ticks;
  }
  return limit + 1;
}

// Calls `fire` until `done` holds, a millisecond apart, for at most `limit`: for a tick that
// goes on over several timer events while it waits for something that ends in its own time
// (a network port's open on its worker thread, PollCycle::Tick). Whether it held.
template <typename Fire, typename Done>
bool FiredUntil(Fire fire, Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    fire();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace vfd::testing
