// The run record's file to the disk, Win32.

#include <io.h>

#include <cerrno>

#include "record/run_record.h"

namespace vfd {

int SyncToDisk(std::FILE* file) {
  return _commit(_fileno(file)) == 0 ? 0 : errno;
}

}  // namespace vfd
