#pragma once
// A file of the test's under /tmp, with the text given, removed with the test. POSIX only.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace vfd::testing {

class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& text = {}) {
    char name[] = "/tmp/drive_panel_test_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path_ = name;
    std::ofstream(path_) << text;
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace vfd::testing
