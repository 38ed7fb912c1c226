#pragma once
// A settings store of the test's own (the port remembered), for this process and the
// programs it starts: set before the toolkit first looks for it, removed at the end.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace vfd::testing {

class OwnSettings {
 public:
  OwnSettings() {
    std::string name = "/tmp/settings_XXXXXX";
    if (mkdtemp(name.data()) == nullptr) {
      ADD_FAILURE() << "no folder for the settings";
      return;
    }
    folder_ = name;
    setenv("XDG_CONFIG_HOME", name.c_str(), 1);
  }
  ~OwnSettings() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  OwnSettings(const OwnSettings&) = delete;
  OwnSettings& operator=(const OwnSettings&) = delete;

 private:
  std::filesystem::path folder_;
};

}  // namespace vfd::testing
