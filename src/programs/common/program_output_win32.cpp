// The program's standard streams, Windows: no signal ends a program whose pipe lost its
// reader; the write fails, and the C library says so.

#include <cerrno>
#include <cstdio>

#include "programs/common/program_output.h"
#include "programs/common/program_output_p.h"

namespace vfd {

void GuardStandardStreams() {}

int WriteStandardStream(StandardStream stream, std::string_view text) {
  std::FILE* file = stream == StandardStream::kOutput ? stdout : stderr;
  errno = 0;
  const bool whole = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (whole && std::fflush(file) == 0) return 0;
  const int error = errno != 0 ? errno : EIO;
  std::clearerr(file);
  return error;
}

}  // namespace vfd
