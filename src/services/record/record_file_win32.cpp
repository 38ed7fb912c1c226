// The run record's file, Win32 (the C run-time's descriptors).

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "services/record/record_file.h"

namespace vfd {

// _O_NOINHERIT keeps the descriptor out of child processes, and kEmpty truncates while any other
// mode writes at the end. RecordOpen::noReader is never set here, so a failed open is told only
// through `error`.
RecordOpen OpenRecordFile(const std::string& path, RecordOpenMode mode) {
  RecordOpen opened;
  const int flags = _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT |
                    (mode == RecordOpenMode::kEmpty ? _O_TRUNC : _O_APPEND);
  const int fd = _open(path.c_str(), flags, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    opened.error = errno;
    return opened;
  }
  struct _stat64 status {};
  opened.file.fd = fd;
  // `regular` decides elsewhere whether the file's size is read, whether it is cut back after a
  // partial write and whether it is synced.
  opened.file.regular = _fstat64(fd, &status) == 0 && (status.st_mode & _S_IFREG) != 0;
  return opened;
}

void CloseRecordFile(RecordFile& file) {
  if (file.fd >= 0) _close(file.fd);
  file.fd = -1;
}

RecordWrite WriteToRecord(const RecordFile& file, std::string_view text) {
  const int n = _write(file.fd, text.data(), static_cast<unsigned>(text.size()));
  if (n < 0) return {0, errno};
  return {static_cast<std::size_t>(n), 0};
}

// Because this returns true at once, AwaitRoom never loops here and WriteWhole simply retries the
// write after EAGAIN.
bool WaitRecordWritable(const RecordFile&, std::chrono::milliseconds) {
  return true;  // the run-time's writes wait by themselves
}

int CutRecordFile(const RecordFile& file, std::uint64_t size) {
  // After the length is set, the position moves to the new end, so the next write follows the last
  // whole line.
  if (_chsize_s(file.fd, static_cast<__int64>(size)) != 0) return errno;
  return _lseeki64(file.fd, static_cast<__int64>(size), SEEK_SET) >= 0 ? 0 : errno;
}

int SyncToDisk(const RecordFile& file) {
  return _commit(file.fd) == 0 ? 0 : errno;
}

std::uint64_t RecordFileSize(const RecordFile& file) {
  // _filelengthi64 gives -1 on failure, and that is reported as 0, the same as an empty file.
  const __int64 size = _filelengthi64(file.fd);
  return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

void KeepPipeSignalsAway() {}  // no such signal

int RemoveRecordFile(const std::string& path) {
  return _unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// If removing `to` fails for any reason but its absence, no rename is tried and that error is
// returned.
int RenameRecordFile(const std::string& from, const std::string& to) {
  // Windows renames onto no existing file.
  if (const int error = RemoveRecordFile(to); error != 0) return error;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace vfd
