// The run record's file, POSIX.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "services/record/record_file.h"

namespace vfd {

RecordOpen OpenRecordFile(const std::string& path, RecordOpenMode mode) {
  RecordOpen opened;
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC |
                    (mode == RecordOpenMode::kEmpty ? O_TRUNC : O_APPEND);
  const int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) {
    opened.error = errno;
    // A FIFO without a reader refuses a writer that will not wait.
    struct stat status {};
    opened.noReader =
        opened.error == ENXIO && stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    return opened;
  }
  struct stat status {};
  opened.file.fd = fd;
  opened.file.regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  return opened;
}

void CloseRecordFile(RecordFile& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
}

RecordWrite WriteToRecord(const RecordFile& file, std::string_view text) {
  const ssize_t n = write(file.fd, text.data(), text.size());
  if (n < 0) return {0, errno == EWOULDBLOCK ? EAGAIN : errno};
  return {static_cast<std::size_t>(n), 0};
}

bool WaitRecordWritable(const RecordFile& file, std::chrono::milliseconds limit) {
  pollfd wait{file.fd, POLLOUT, 0};
  // POLLERR and POLLHUP count as writable: the next write then says what went wrong.
  return poll(&wait, 1, static_cast<int>(limit.count())) > 0;
}

int CutRecordFile(const RecordFile& file, std::uint64_t size) {
  const auto offset = static_cast<off_t>(size);
  if (ftruncate(file.fd, offset) != 0) return errno;
  return lseek(file.fd, offset, SEEK_SET) == offset ? 0 : errno;
}

int SyncToDisk(const RecordFile& file) {
  // Data only: the file's times may wait. A file that cannot be synced (a pipe, a
  // character device) has nothing to lose on a power cut.
  if (fdatasync(file.fd) == 0 || errno == EINVAL || errno == EROFS) return 0;
  return errno;
}

std::uint64_t RecordFileSize(const RecordFile& file) {
  struct stat status {};
  return fstat(file.fd, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

void KeepPipeSignalsAway() {
  // A write into a pipe without a reader raises SIGPIPE in the thread that wrote; held
  // back in that thread, it leaves the write's EPIPE alone to tell.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

int RemoveRecordFile(const std::string& path) {
  return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

int RenameRecordFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace vfd
