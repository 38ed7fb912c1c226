/*
 * Relays a QTimer's timeouts and interval changes to the handlers set through Timer. Only a new
 * interval of at least 1 ms is applied, so repeating the current value does not restart the
 * countdown.
 */
#include "services/core_loop/qt_timer.h"

#include <QTimer>

namespace vfd {

QtTimer::QtTimer(QTimer& timer) : timer_(timer) {
  timer_.setTimerType(Qt::PreciseTimer);
  timeout_ = QObject::connect(&timer_, &QTimer::timeout, [this] { Raise(onTimer_); });
  intervalChanged_ = timer_.bindableInterval().addNotifier([this] { Raise(onIntervalChange_); });
}

int QtTimer::Interval() const {
  return timer_.interval();
}

void QtTimer::SetInterval(int milliseconds) {
  if (milliseconds < 1 || milliseconds == timer_.interval()) return;
  timer_.setInterval(milliseconds);
}

}  // namespace vfd
