/*
 * Derives the names of filled record files from the current file's path.
 */
#include "services/record/rotation.h"

#include <filesystem>

namespace vfd {

std::string NumberedFileName(const std::string& path, int number) {
  std::filesystem::path numbered(path);
  const std::string extension = numbered.extension().string();
  // "run.csv" and 3 give "run.3.csv"; a path without an extension, "run" and 3, gives "run.3".
  numbered.replace_extension();
  return numbered.string() + "." + std::to_string(number) + extension;
}

std::string FileNameOnly(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace vfd
