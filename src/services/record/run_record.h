#pragma once
// The run record: one CSV line for every tick of the poll cycle, and one for each time the
// link falls silent or answers again, for a commissioning report or a fault ticket.
//
// The tick never waits for the file: it hands its lines to a bounded queue, and a thread
// of the record's own writes them to the operating system as they come, so that a crash of
// the program keeps all but the lines of the last moment, and asks for them to be on the
// disk once a second, so that a power cut keeps all but the last second.
//
// What cannot be written (a full disk, a pipe nobody reads, a full queue) is counted; when
// writing goes again, a line says which ticks are missing. A plain file never keeps half a
// line: a write that fails part-way is cut back. The file turns over at a size (rotation.h).
// Whatever goes wrong is told once, in words, through TakeMessages; the panel polls on.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/base/result.h"
#include "core/link/tick_report.h"
#include "services/record/record_file.h"
#include "services/record/record_line.h"
#include "services/record/record_queue.h"
#include "services/record/rotation.h"

namespace vfd {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

struct RecordLimits {
  std::uint64_t fileBytes = kDefaultRecordFileBytes;
  int filesKept = kRecordFilesKept;
  // About ten minutes of ticks at 100 ms; a few seconds at 1 ms on a noisy line.
  std::size_t queueBytes = std::size_t{1} << 20;
};

struct RecordCounts {
  std::uint64_t ticks = 0;    // handed to the record
  std::uint64_t written = 0;  // in the file
  std::uint64_t dropped = 0;  // lost because the queue was full
  std::uint64_t failed = 0;   // lost because the file did not take them
};

class RunRecord {
 public:
  // Creates the file (an existing one is emptied) without waiting: a pipe that nobody reads
  // yet is opened by the record's thread once somebody does. The reason, in words, when it
  // cannot be created.
  static Result<std::unique_ptr<RunRecord>> Create(
      const std::string& path, RecordLimits limits = {},
      WallClock clock = std::chrono::system_clock::now);
  // The lines still queued to the file (waiting a second at most for a pipe), the notes
  // given since the last tick, the record's last line, then the file closed. Later ticks are
  // not written; what went wrong can still be taken.
  void Close();
  ~RunRecord();  // closes it when that was not done
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // The tick's line, and the link's event line when it has one. Never waits for the file.
  void Write(const TickReport& report);
  // A line of the program's own (the broker reached or lost, with what it dropped), written
  // after the next tick's lines, or before the record's end when no tick follows. The tick's
  // thread only.
  void Note(std::string text);
  // The same, only the first time this text is given: a state that is asked after at every
  // tick is told once.
  void NoteOnce(std::string text);

  // What the user is to read since the last call, each told once; from any thread.
  std::vector<std::string> TakeMessages();
  // Waits until every line queued so far has been written or given up; false when the time
  // ran out first.
  bool WaitUntilWritten(std::chrono::milliseconds limit);
  RecordCounts Counts() const;

 private:
  RunRecord(std::string path, RecordLimits limits, WallClock clock, const RecordOpen& opened);
  // The record's thread and what only it touches.
  void Run(std::stop_token stop);
  bool TryOpen();
  void Start(RecordFile file, RecordOpenMode mode);
  void Put(const RecordEntry& entry);
  bool PutLine(std::string_view text);
  bool WriteWhole(std::string_view text);
  bool AwaitRoom();
  void TurnOver();
  void SyncWhenDue();
  void Failed(int error);
  void Finish();
  void Tell(std::string message);

  const std::string path_;
  const RecordLimits limits_;
  WallClock clock_;
  LocalTimeText timeText_;              // the tick's thread only
  std::string lastReplyTime_;           // of the last accepted reply; the tick's thread only
  std::vector<std::string> notes_;      // for the next tick; the tick's thread only
  std::vector<std::string> notedOnce_;  // the tick's thread only
  std::string closingNotes_;            // the notes no tick took, set by Close before the end
  std::string line_;
  RecordQueue queue_;
  std::atomic<bool> ended_{false};  // a pipe's reader left: nothing more is written

  std::stop_token stop_;
  RecordFile file_;
  RecordOpenMode openMode_ = RecordOpenMode::kEmpty;
  std::string pendingStart_;  // the file's first lines, still to be written
  std::uint64_t size_ = 0;    // up to the end of the last whole line
  std::uint64_t startSize_ = 0;
  std::uint64_t turnAt_ = 0;  // the size a line may not take the file past
  int filled_ = 0;            // files filled and numbered so far
  LostTicks lost_;
  bool failing_ = false;
  bool noReaderTold_ = false;
  bool unsynced_ = false;
  std::chrono::steady_clock::time_point nextSync_;
  std::chrono::steady_clock::time_point giveUpAt_ = std::chrono::steady_clock::time_point::max();
  std::string lastTime_;  // the time of the last tick written
  std::string endTime_;   // set by the destructor before the thread finishes

  std::atomic<std::uint64_t> ticks_{0};
  std::atomic<std::uint64_t> queued_{0};
  std::atomic<std::uint64_t> handled_{0};
  std::atomic<std::uint64_t> written_{0};
  std::atomic<std::uint64_t> failed_{0};
  std::mutex doneMutex_;
  std::condition_variable doneWake_;
  std::mutex messageMutex_;
  std::vector<std::string> messages_;
  std::mutex sleepMutex_;
  std::condition_variable_any sleepWake_;
  std::jthread writer_;  // last: it runs on the members above; started by the constructor
};

}  // namespace vfd
