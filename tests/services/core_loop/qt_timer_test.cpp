// The loop's tick on a core event loop, with no GUI application in the process: it ticks
// precisely, keeps an interval it cannot honour out, and survives a handler that unbinds
// itself while it runs.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "services/core_loop/qt_timer.h"

namespace vfd {
namespace {

QCoreApplication& CoreApplication() {
  static int argc = 1;
  static char name[] = "test_core_loop";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
  return application;
}

// Runs the loop until `done` quits it, or 10 s have passed (a loaded machine's slack).
void RunLoop() {
  QTimer::singleShot(10000, &CoreApplication(), &QCoreApplication::quit);
  QCoreApplication::exec();
}

TEST(QtTimer, TicksPreciselyOnACoreLoop) {
  CoreApplication();
  QTimer timer;
  QtTimer tick(timer);
  EXPECT_EQ(timer.timerType(), Qt::PreciseTimer);
  tick.SetInterval(5);
  int ticks = 0;
  tick.SetOnTimer([&] {
    if (++ticks == 3) QCoreApplication::quit();
  });
  timer.start();
  RunLoop();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(tick.Interval(), 5);
}

TEST(QtTimer, LeavesTheIntervalForOneBelowAMillisecond) {
  QTimer timer;
  QtTimer tick(timer);
  tick.SetInterval(100);
  for (const int asked : {0, -1, -100}) {
    tick.SetInterval(asked);
    EXPECT_EQ(tick.Interval(), 100) << asked;
  }
}

TEST(QtTimer, AHandlerThatUnbindsItselfRunsToItsEnd) {
  CoreApplication();
  QTimer timer;
  QtTimer tick(timer);
  tick.SetInterval(1);
  int ticks = 0;
  bool ranToEnd = false;
  tick.SetOnTimer([&] {
    tick.SetOnTimer({});
    ++ticks;
    ranToEnd = true;  // the handler's captures are still alive here
    QTimer::singleShot(20, &CoreApplication(), &QCoreApplication::quit);
  });
  timer.start();
  RunLoop();
  EXPECT_EQ(ticks, 1) << "no tick after the handler was unbound";
  EXPECT_TRUE(ranToEnd);
}

}  // namespace
}  // namespace vfd
