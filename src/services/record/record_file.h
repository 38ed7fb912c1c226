#pragma once
// The run record's file as the operating system holds it: opened without waiting, written
// without blocking the record's thread for good, cut back to a whole line, put on the disk.
// One back end per platform; every call returns 0 or the system's error number.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vfd {

struct RecordFile {
  int fd = -1;
  // A plain file on a disk: it can be cut back, synced and turned over. A pipe or a device
  // cannot.
  bool regular = false;
};

struct RecordOpen {
  RecordFile file;
  int error = 0;
  // A pipe that nobody reads yet: opening it would wait for a reader.
  bool noReader = false;
};

enum class RecordOpenMode { kEmpty, kAppend };

// Opens (and creates) the file for writing; never waits for a pipe's reader. Writes to
// the file do not block: a full pipe makes WriteToRecord return EAGAIN.
RecordOpen OpenRecordFile(const std::string& path, RecordOpenMode mode);
void CloseRecordFile(RecordFile& file);

struct RecordWrite {
  std::size_t written = 0;
  int error = 0;  // EAGAIN: a pipe is full; nothing more of the text taken
};
// One write of up to the whole text. A pipe takes a text of up to PIPE_BUF bytes (4096 on
// Linux, more than the longest line) whole or not at all, so its reader never gets half a
// line.
RecordWrite WriteToRecord(const RecordFile& file, std::string_view text);

// Waits until the file takes bytes again, at most `limit`; false when it does not.
bool WaitRecordWritable(const RecordFile& file, std::chrono::milliseconds limit);

// Cuts a plain file back to `size` bytes and writes on from there.
int CutRecordFile(const RecordFile& file, std::uint64_t size);

// Asks the operating system to put what was written on the disk.
int SyncToDisk(const RecordFile& file);

// The size of a plain file, for writing on at its end.
std::uint64_t RecordFileSize(const RecordFile& file);

// The record's thread never dies of a pipe whose reader left: the write fails with EPIPE.
void KeepPipeSignalsAway();

int RemoveRecordFile(const std::string& path);  // 0 also when there was none
int RenameRecordFile(const std::string& from, const std::string& to);

}  // namespace vfd
