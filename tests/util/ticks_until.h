#pragma once
// Ticking until something has happened, in tests that tick the panel logic themselves.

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

}  // namespace vfd::testing
