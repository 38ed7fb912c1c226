#pragma once
// What a folder holds, for tests that check which files a run left.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vfd::testing {

// The names of the entries of `folder`, sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vfd::testing
