#pragma once
// The resident memory of a process, as its /proc status file tells it (Linux).

#include <fstream>
#include <string>

namespace vfd {

// In KiB; 0 when the file cannot be read.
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
