#pragma once
// The run record: one CSV line for every tick of the poll cycle, and one for each time the
// link falls silent or answers again, for a commissioning report or a fault ticket.
//
// Nothing is lost: each line goes to the operating system as it is written, so that a crash
// of the program keeps every line, and a thread of the record's own asks for it to be on the
// disk once a second, so that a power cut keeps all but the last second. A write that fails
// (a full disk) is reported once; the panel goes on polling, and later lines are still tried.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "common/result.h"
#include "link/tick_report.h"
#include "record/record_line.h"

namespace vfd {

// Tells the user, once, that the record could not be written.
using RecordFailureHook = std::function<void(std::string_view message)>;
using WallClock = std::function<std::chrono::system_clock::time_point()>;

class RunRecord {
 public:
  // Creates the file (an existing one is emptied) and writes the header; the reason, in
  // words, when it cannot.
  static Result<std::unique_ptr<RunRecord>> Create(
      const std::string& path, RecordFailureHook onFailure,
      WallClock clock = std::chrono::system_clock::now);
  ~RunRecord();  // the last lines to the disk, then the file closed
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // The tick's line, and the link's event line when it has one.
  void Write(const TickReport& report);

 private:
  RunRecord(std::FILE* file, std::string path, RecordFailureHook onFailure, WallClock clock);
  void Put(std::string_view text);
  void Failed(int error);
  void SyncEverySecond(std::stop_token stop);

  std::FILE* file_;
  std::string path_;
  RecordFailureHook onFailure_;
  WallClock clock_;
  LocalTimeText timeText_;
  std::string line_;
  bool reported_ = false;

  std::atomic<bool> unsynced_{false};
  std::atomic<int> syncError_{0};
  std::mutex syncMutex_;
  std::condition_variable_any syncWake_;
  std::jthread syncer_;  // last: it runs on the members above
};

// Asks the operating system to put what was written to the file on the disk; errno when it
// could not, else 0. One back end per platform.
int SyncToDisk(std::FILE* file);

// The reason a file cannot be created or written, in words.
std::string FileErrorText(int error);

}  // namespace vfd
