#pragma once
// What the benchmarks of the real window share: the process's memory, and a main that runs
// Google Benchmark inside a Qt application (offscreen unless QT_QPA_PLATFORM says otherwise).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <string>

namespace vfd {

// The resident size of a process, in KiB, from its /proc status file.
inline long ResidentKiB(const std::string& status = "/proc/self/status") {
  std::ifstream in(status);
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      long kib = 0;
      in >> kib;
      return kib;
    }
    in.ignore(1 << 12, '\n');
  }
  return 0;
}

}  // namespace vfd
