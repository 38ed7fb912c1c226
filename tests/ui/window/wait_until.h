#pragma once
// Letting the event loop run until something has happened, in tests of the real window on
// its own timer.

#include <QElapsedTimer>
#include <QTest>

namespace vfd::testing {

// True once `condition` holds; false when it has not within `timeoutMs`.
template <typename Condition>
bool WaitUntil(Condition condition, int timeoutMs = 15000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(2);
  }
  return true;
}

}  // namespace vfd::testing
