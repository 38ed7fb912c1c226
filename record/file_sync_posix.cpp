// The run record's file to the disk, POSIX.

#include <unistd.h>

#include <cerrno>

#include "record/run_record.h"

namespace vfd {

int SyncToDisk(std::FILE* file) {
  // Data only: the file's times may wait. A file that cannot be synced (a pipe, a
  // character device) has nothing to lose on a power cut.
  if (fdatasync(fileno(file)) == 0 || errno == EINVAL || errno == EROFS) return 0;
  return errno;
}

}  // namespace vfd
