#pragma once
// The loop's periodic tick, independent of any toolkit: what the engine's ticking asks of
// the program's event loop. The window binds it to its own timer, the unattended programs to
// a core one (services/core_loop/qt_timer.h), the tests to a plain double.
//
//   timer.SetOnTimer([&] { cycle.Tick(); });
//   timer.SetInterval(100);
//
// The tick event fires periodically while enabled.

#include <functional>

namespace vfd {

using Event = std::function<void()>;

// Runs a copy of the handler, so a handler that rebinds its own event does not destroy
// itself while it runs; an empty one does nothing.
inline void Raise(const Event& event) {
  if (Event handler = event) handler();
}

class Timer {
 public:
  virtual ~Timer() = default;
  virtual int Interval() const = 0;
  virtual void SetInterval(int milliseconds) = 0;
  virtual void SetOnTimer(Event handler) = 0;
  // Fires on every change of the interval, whoever made it.
  virtual void SetOnIntervalChange(Event handler) = 0;
};

}  // namespace vfd
