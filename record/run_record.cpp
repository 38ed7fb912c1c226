/*
 * Writes the run record file. Create opens it unbuffered and puts the UTF-8 mark and header, Write
 * formats each tick (and link event) into a reused line and hands it to the operating system in
 * one fwrite, and a thread syncs the file to disk once a second when something was written since.
 * A sync error is passed through an atomic and reported on the next Write, from the writer's
 * thread; only the first failure reaches the hook.
 */
#include "record/run_record.h"

#include <cerrno>

namespace vfd {
namespace {

constexpr auto kSyncPeriod = std::chrono::seconds(1);

// A byte order mark: a spreadsheet then reads the file as UTF-8 without being told.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

struct ErrorText {
  int error;
  std::string_view text;
};

constexpr ErrorText kErrorTexts[] = {
    {ENOENT, "nincs ilyen mappa"},     {ENOTDIR, "az útvonal egy tagja nem mappa"},
    {EACCES, "nincs írási jog"},       {EPERM, "nincs írási jog"},
    {EROFS, "csak olvasható a lemez"}, {EISDIR, "ez egy mappa"},
    {ENOSPC, "megtelt a lemez"},       {EIO, "írási hiba a lemezen"},
};

}  // namespace

std::string FileErrorText(int error) {
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.error == error) return std::string(entry.text);
  }
  // Codes missing from the table are shown as their number.
  return "hibakód " + std::to_string(error);
}

Result<std::unique_ptr<RunRecord>> RunRecord::Create(const std::string& path,
                                                     RecordFailureHook onFailure, WallClock clock) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return Failure{"a futási napló nem hozható létre: " + path + ": " + FileErrorText(errno)};
  }
  // Unbuffered: each line is one write, straight to the operating system.
  std::setvbuf(file, nullptr, _IONBF, 0);
  std::unique_ptr<RunRecord> record(
      new RunRecord(file, path, std::move(onFailure), std::move(clock)));
  // The header goes through Put, so a failure here reaches the hook like any later line.
  record->Put(std::string(kUtf8Mark) + RecordHeader());
  return record;
}

RunRecord::RunRecord(std::FILE* file, std::string path, RecordFailureHook onFailure,
                     WallClock clock)
    : file_(file),
      path_(std::move(path)),
      onFailure_(std::move(onFailure)),
      clock_(std::move(clock)),
      syncer_([this](std::stop_token stop) { SyncEverySecond(stop); }) {}

RunRecord::~RunRecord() {
  // The thread is stopped and joined before the last sync and the close, so it never works on a
  // closed file.
  syncer_.request_stop();
  syncer_.join();
  SyncToDisk(file_);
  std::fclose(file_);
}

void RunRecord::Write(const TickReport& report) {
  // The exchange takes the sync thread's error and clears it, so each error is handed on once.
  if (const int error = syncError_.exchange(0); error != 0) Failed(error);
  const std::string_view time = timeText_(clock_());
  line_.clear();
  AppendTickLine(line_, time, report);
  // The tick and its link event share one time text and one write.
  if (report.link) AppendLinkLine(line_, time, report.tick, *report.link);
  Put(line_);
}

void RunRecord::Put(std::string_view text) {
  // Cleared first so that a short write which sets no errno is reported as EIO.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
    Failed(errno != 0 ? errno : EIO);
    // Clearing the stream's error lets later lines still be tried.
    std::clearerr(file_);
    return;
  }
  // Tells the sync thread there is something new to put on the disk.
  unsynced_ = true;
}

void RunRecord::Failed(int error) {
  if (reported_) return;
  reported_ = true;
  if (onFailure_)
    onFailure_("a futási napló írása nem sikerült: " + path_ + ": " + FileErrorText(error));
}

void RunRecord::SyncEverySecond(std::stop_token stop) {
  std::unique_lock lock(syncMutex_);
  while (!stop.stop_requested()) {
    // The predicate is always false, so the wait ends only after a second or on a stop request.
    syncWake_.wait_for(lock, stop, kSyncPeriod, [] { return false; });
    // Cleared before syncing, so lines written during the sync mark the file again for the next
    // round.
    if (unsynced_.exchange(false)) {
      if (const int error = SyncToDisk(file_); error != 0) syncError_ = error;
    }
  }
}

}  // namespace vfd
