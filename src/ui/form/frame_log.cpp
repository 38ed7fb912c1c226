/*
 * Skips a line equal to the memo's last, so repeats log once.
 */
#include "ui/form/frame_log.h"

namespace vfd {

void AddLogLine(Lines& memo, const std::string& line) {
  const int count = memo.Count();
  if (count == 0 || memo.Strings(count - 1) != line) memo.Add(line);
}

}  // namespace vfd
