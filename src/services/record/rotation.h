#pragma once
// The record turns over to a new file when the current one would grow past a size, and
// keeps only the newest files: a run of days at a short interval cannot fill the disk.
//
// The file named on the command line is always the one being written; the files it
// filled before are numbered in the order they were filled, and keep their names:
// run.csv, then run.1.csv (the oldest kept), run.2.csv, ... A new file's second line names
// the one it follows.

#include <cstdint>
#include <string>

namespace vfd {

inline constexpr std::uint64_t kDefaultRecordFileBytes = 100ull << 20;  // 100M
inline constexpr int kRecordFilesKept = 10;                             // the current one too
// A file holds at least its header, the naming line and a long tick line.
inline constexpr std::uint64_t kLeastRecordFileBytes = 4ull << 10;

// "run.csv" and 3: "run.3.csv"; the folder stays, the number goes before the extension.
std::string NumberedFileName(const std::string& path, int number);
// The name without its folder: "run.3.csv".
std::string FileNameOnly(const std::string& path);

}  // namespace vfd
