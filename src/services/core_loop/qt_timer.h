#pragma once
// The loop's tick (core/base/timer.h) on a QTimer: what the window and the unattended
// programs tick by. Qt Core only, so a program without a display can use it.
//
//   QTimer timer;
//   QtTimer tick(timer);
//   tick.SetOnTimer([&] { cycle.Tick(); });

#include <QProperty>

#include "core/base/timer.h"
#include "services/core_loop/scoped_connection.h"

class QTimer;

namespace vfd {

// Binds a timer it does not own and makes it precise. An interval below 1 ms cannot be kept
// (0 would spin, a negative one stop the timer), so such a request leaves the interval in
// force.
class QtTimer final : public Timer {
 public:
  explicit QtTimer(QTimer& timer);

  int Interval() const override;
  // A new interval restarts the countdown; the same interval leaves it running.
  void SetInterval(int milliseconds) override;
  void SetOnTimer(Event handler) override { onTimer_ = std::move(handler); }
  // Also for QTimer::start with an interval.
  void SetOnIntervalChange(Event handler) override { onIntervalChange_ = std::move(handler); }

 private:
  QTimer& timer_;
  Event onTimer_;
  Event onIntervalChange_;
  ScopedConnection timeout_;
  QPropertyNotifier intervalChanged_;
};

}  // namespace vfd
