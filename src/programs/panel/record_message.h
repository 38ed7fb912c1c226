#pragma once
// The run record's messages (a full disk, a pipe nobody reads, writing that goes again): each
// one line on standard error and, once the window exists, in its status bar, while the panel
// goes on polling. Nothing waits for the user.

#include <string>
#include <vector>

#include "programs/common/program_output.h"

class QLabel;

namespace vfd {

// The record's field in the status bar: the right of its last panel, after the longest
// text that panel shows. It shows the newest message (shortened to its room); its tool tip
// holds every message so far.
class RecordStatus {
 public:
  explicit RecordStatus(QLabel& lastPanel);
  // Prints the messages and shows them; nothing when there are none.
  void Show(const std::vector<std::string>& messages);
  const QLabel& Field() const { return field_; }

 private:
  QLabel& field_;
  std::string told_;  // every message so far, a line each
};

}  // namespace vfd
