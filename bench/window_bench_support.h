#pragma once
// What the benchmarks of the real window share: the process's memory, and a main that runs
// Google Benchmark inside a Qt application (offscreen unless QT_QPA_PLATFORM says otherwise).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "util/resident_size.h"

namespace vfd {

// Runs the event loop as the program does: QTest::qWait sleeps 10 ms between its passes,
// in which no timer fires.
inline void RunEventLoop(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// The value at `share` (0 to 1) of the way through the sorted values; 0 for none.
inline double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

}  // namespace vfd
