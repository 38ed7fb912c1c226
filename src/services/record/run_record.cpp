/*
 * Writes the run record on a thread of its own. The tick thread formats each tick's lines in
 * Write, adds pending notes and pushes them onto a byte-bounded queue. The writer thread opens the
 * file, retrying while a FIFO has no reader, writes whole lines, cuts back partial ones, turns
 * over to numbered files at a size limit and syncs about once a second. User-facing messages pass
 * back through a mutex-guarded list. Close must come from the owning thread: it fixes the end time
 * and closing notes before closing the queue, and the writer reads them only in Finish.
 */
#include "services/record/run_record.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "core/base/csv_field.h"
#include "core/base/file_error_text.h"
#include "services/record/record_notes.h"
#include "services/record/record_texts.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;

constexpr auto kSyncPeriod = 1s;
constexpr auto kOpenRetry = 200ms;  // a pipe waiting for its reader
constexpr auto kRoomPoll = 100ms;   // a full pipe, between looks at the end of the record
constexpr auto kLastWait = 1s;      // how long the end of the record waits for a full pipe

// A byte order mark: a spreadsheet then reads the file as UTF-8 without being told.

std::string Joined(std::string_view text, const std::string& path, std::string_view cause) {
  std::string joined = std::string(text) + path;
  if (!cause.empty()) joined.append(": ").append(cause);
  return joined;
}

}  // namespace

Result<std::unique_ptr<RunRecord>> RunRecord::Create(const std::string& path, RecordLimits limits,
                                                     WallClock clock) {
  const RecordOpen opened = OpenRecordFile(path, RecordOpenMode::kEmpty);
  // A FIFO with no reader is not an error: the record is made without a file and its thread keeps
  // trying.
  if (opened.file.fd < 0 && !opened.noReader) {
    return Failure{Joined(kCannotCreateText, path, FileErrorText(opened.error))};
  }
  return std::unique_ptr<RunRecord>(new RunRecord(path, limits, std::move(clock), opened));
}

RunRecord::RunRecord(std::string path, RecordLimits limits, WallClock clock,
                     const RecordOpen& opened)
    : path_(std::move(path)), limits_(limits), clock_(std::move(clock)), queue_(limits.queueBytes) {
  // An already open file is started before the thread exists, so its header is pending when the
  // thread first looks.
  if (opened.file.fd >= 0) Start(opened.file, RecordOpenMode::kEmpty);
  writer_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void RunRecord::Close() {
  if (!writer_.joinable()) return;
  endTime_ = timeText_(clock_());
  for (const std::string& note : notes_) AppendNoteLine(closingNotes_, endTime_, note);
  notes_.clear();
  queue_.Close();  // the thread reads what is set above only once it sees the queue closed
  writer_.request_stop();
  writer_.join();
}

RunRecord::~RunRecord() {
  Close();
}

void RunRecord::Write(const TickReport& report) {
  // Once the reader of a pipe has left, ticks are neither formatted nor counted.
  if (ended_.load(std::memory_order_relaxed)) return;
  ++ticks_;
  const std::string_view time = timeText_(clock_());
  line_.clear();
  AppendTickLine(line_, time, report);
  if (report.link) AppendLinkLine(line_, time, report.tick, *report.link, lastReplyTime_);
  // The reply's time is taken after the link line is built, so a silent event names the previous
  // reply's time, not this tick's.
  if (report.reply) lastReplyTime_ = time;
  for (const PortEvent& event : report.portEvents)
    AppendNoteLine(line_, time, PortEventText(event));
  for (const std::string& note : notes_) AppendNoteLine(line_, time, note);
  notes_.clear();
  // queued_ counts only entries that fitted, so WaitUntilWritten never waits for dropped ones.
  if (queue_.Push({report.tick, std::string(time), line_, {}})) ++queued_;
}

void RunRecord::Note(std::string text) {
  notes_.push_back(std::move(text));
}

void RunRecord::NoteOnce(std::string text) {
  // A linear search suffices here, and a text noted once is never noted again for the life of the
  // record.
  if (std::find(notedOnce_.begin(), notedOnce_.end(), text) != notedOnce_.end()) return;
  notedOnce_.push_back(text);
  Note(std::move(text));
}

std::vector<std::string> RunRecord::TakeMessages() {
  std::lock_guard lock(messageMutex_);
  return std::exchange(messages_, {});
}

bool RunRecord::WaitUntilWritten(std::chrono::milliseconds limit) {
  // handled_ counts every entry the thread took, written or lost, so this returns true once
  // everything queued so far has been dealt with.
  const std::uint64_t target = queued_;
  std::unique_lock lock(doneMutex_);
  return doneWake_.wait_for(lock, limit, [&] { return handled_ >= target; });
}

RecordCounts RunRecord::Counts() const {
  return {ticks_, written_, queue_.Dropped(), failed_};
}

void RunRecord::Tell(std::string message) {
  std::lock_guard lock(messageMutex_);
  messages_.push_back(std::move(message));
}

// --- The record's thread ---

void RunRecord::Run(std::stop_token stop) {
  stop_ = stop;
  KeepPipeSignalsAway();
  nextSync_ = std::chrono::steady_clock::now() + kSyncPeriod;
  std::vector<RecordEntry> batch;
  while (!stop.stop_requested()) {
    if (file_.fd < 0 && !ended_) {
      if (!TryOpen()) {
        std::unique_lock lock(sleepMutex_);
        // The predicate is never true, so this sleeps the full kOpenRetry unless a stop is
        // requested.
        sleepWake_.wait_for(lock, stop, kOpenRetry, [] { return false; });
        continue;
      }
    }
    // The file's first lines go out at once, not with the first tick.
    if (!pendingStart_.empty() && file_.fd >= 0) PutLine({});
    // The timeout is kSyncPeriod, so the sync check below still runs when no ticks arrive.
    const bool open = queue_.Take(batch, kSyncPeriod);
    for (const RecordEntry& entry : batch) Put(entry);
    {
      std::lock_guard lock(doneMutex_);
      handled_ += batch.size();
    }
    doneWake_.notify_all();
    batch.clear();
    SyncWhenDue();
    if (!open) break;
  }
  // Finish runs after either a stop or a closed, empty queue, and it drains what remains.
  Finish();
}

bool RunRecord::TryOpen() {
  const RecordOpen opened = OpenRecordFile(path_, openMode_);
  if (opened.file.fd >= 0) {
    Start(opened.file, openMode_);
    return true;
  }
  if (!opened.noReader) {
    Failed(opened.error);
  } else if (!noReaderTold_) {
    noReaderTold_ = true;
    Tell(Joined(kNoReaderText, path_, {}));
  }
  return false;
}

void RunRecord::Start(RecordFile file, RecordOpenMode mode) {
  file_ = file;
  // Only an appended regular file keeps its size. A pipe or a new file counts from 0, and turnAt_
  // then allows one fileBytes beyond the start.
  size_ = mode == RecordOpenMode::kAppend && file.regular ? RecordFileSize(file) : 0;
  startSize_ = size_;
  turnAt_ = size_ + limits_.fileBytes;
  if (size_ > 0) return;  // a file written on: its first lines are there
  pendingStart_ = std::string(kCsvByteOrderMark) + RecordHeader();
  // Any file opened empty after the first turnover names the file filled just before it, using the
  // time of the last written tick.
  if (filled_ > 0) {
    AppendNoteLine(pendingStart_, lastTime_,
                   std::string(kPreviousFileText) + FileNameOnly(NumberedFileName(path_, filled_)));
  }
}

void RunRecord::Put(const RecordEntry& entry) {
  // Losses from the queue join the writer's own, so one note covers both.
  lost_.Add(entry.lostBefore);
  const bool wasFailing = failing_;
  if (file_.fd < 0 || ended_) {
    lost_.Add(entry.tick);
    ++failed_;
    return;
  }
  std::string note;
  // The loss note must be written before the tick line. If it fails, the tick joins the loss and
  // the note is retried with the next entry.
  if (lost_) {
    note = LostTicksText(lost_);
    std::string line;
    AppendNoteLine(line, entry.time, note);
    if (!PutLine(line)) {
      lost_.Add(entry.tick);
      ++failed_;
      return;
    }
    lost_ = {};
  }
  if (!PutLine(entry.text)) {
    lost_.Add(entry.tick);
    ++failed_;
    return;
  }
  ++written_;
  lastTime_ = entry.time;
  // Writing again is told only after a whole tick line is written. Its note names the losses that
  // were just recorded.
  if (wasFailing) {
    failing_ = false;
    Tell(Joined(kWritesAgainText, path_, note));
  }
}

bool RunRecord::PutLine(std::string_view text) {
  // size_ > startSize_ keeps a file from turning over before it holds any line, so a line longer
  // than the limit still gets written. For example, with fileBytes 100M, size_ 99.9M and a 200K
  // line, the file turns over.
  if (file_.regular && size_ > startSize_ && size_ + text.size() > turnAt_) TurnOver();
  if (file_.fd < 0) return false;
  if (!pendingStart_.empty()) {
    if (!WriteWhole(pendingStart_)) return false;
    pendingStart_.clear();
    // The header and naming line count as the file's start, not as lines written.
    startSize_ = size_;
  }
  return text.empty() || WriteWhole(text);
}

bool RunRecord::WriteWhole(std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const RecordWrite put = WriteToRecord(file_, text.substr(done));
    done += put.written;
    if (put.error == 0 && put.written > 0) continue;
    if (put.error == EINTR) continue;
    if (put.error == EAGAIN && AwaitRoom()) continue;
    // Back to the end of the last whole line: a line is in the file whole or not at all.
    if (done > 0 && file_.regular) CutRecordFile(file_, size_);
    // EAGAIN reaches here only when AwaitRoom gave up during a stop, and that is not reported as a
    // write failure.
    if (put.error != EAGAIN) Failed(put.error != 0 ? put.error : EIO);
    return false;
  }
  size_ += text.size();
  unsynced_ = true;
  return true;
}

bool RunRecord::AwaitRoom() {
  for (;;) {
    if (stop_.stop_requested()) {
      const auto now = std::chrono::steady_clock::now();
      // The deadline is set once, at the first wait after the stop, so later waits share the same
      // kLastWait.
      if (giveUpAt_ == std::chrono::steady_clock::time_point::max()) giveUpAt_ = now + kLastWait;
      if (now >= giveUpAt_) return false;
    }
    if (WaitRecordWritable(file_, kRoomPoll)) return true;
  }
}

void RunRecord::TurnOver() {
  SyncToDisk(file_);
  CloseRecordFile(file_);
  // The current file becomes number filled_+1 and a fresh file opens under the command-line name.
  const int number = filled_ + 1;
  if (const int error = RenameRecordFile(path_, NumberedFileName(path_, number)); error != 0) {
    Tell(Joined(kNewFileFailedText, path_, FileErrorText(error)));
    openMode_ = RecordOpenMode::kAppend;  // written on, to try again a file's size later
  } else {
    filled_ = number;
    openMode_ = RecordOpenMode::kEmpty;
    // For example, with filesKept 10, reaching number 10 removes number 1, leaving 2 to 10 and the
    // current file.
    if (filled_ >= limits_.filesKept) {
      RemoveRecordFile(NumberedFileName(path_, filled_ - limits_.filesKept + 1));
    }
  }
  // If this open fails, file_ stays closed and PutLine returns false until the loop's TryOpen
  // succeeds.
  TryOpen();
}

void RunRecord::SyncWhenDue() {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextSync_) return;
  // The next sync is planned even when there is nothing to sync, so syncs stay about a second
  // apart.
  nextSync_ = now + kSyncPeriod;
  if (!unsynced_ || file_.fd < 0) return;
  unsynced_ = false;
  if (file_.regular) {
    if (const int error = SyncToDisk(file_); error != 0) Failed(error);
  }
}

void RunRecord::Failed(int error) {
  if (error == EPIPE) {
    // The reader left: nothing written from here on reaches anybody.
    ended_ = true;
    CloseRecordFile(file_);
    Tell(Joined(kReaderLeftText, path_, {}));
    return;
  }
  // Only the first error of a failing stretch is told; Put clears failing_ after the next whole
  // line.
  if (failing_) return;
  failing_ = true;
  Tell(Joined(kWriteFailedText, path_, FileErrorText(error)));
}

void RunRecord::Finish() {
  std::vector<RecordEntry> left;
  // A zero wait takes whatever is left without blocking.
  queue_.Take(left, 0ms);
  for (const RecordEntry& entry : left) Put(entry);
  // Ticks that never fit into the queue, with no later entry to carry them, are collected here.
  lost_.Add(queue_.TakeLost());
  if (file_.fd >= 0 && !ended_) {
    std::string line;
    if (lost_) {
      AppendNoteLine(line, endTime_, LostTicksText(lost_));
      if (PutLine(line)) lost_ = {};
    }
    line = closingNotes_;
    AppendNoteLine(line, endTime_, kRecordEndText);
    // The end line, with the closing notes before it, goes out only if every loss was noted, so an
    // end line always follows a complete loss record.
    if (!lost_) PutLine(line);
    if (file_.regular) SyncToDisk(file_);
  }
  // Losses still unwritten are told to the user instead, unless the pipe's reader already left.
  if (lost_ && !ended_) Tell(Joined(kLastLinesLostText, path_, LostTicksText(lost_)));
  CloseRecordFile(file_);
}

}  // namespace vfd
