#pragma once
// --run: a test sequence run without a window. The panel's logic runs as in the window, which
// is never shown; a line per step goes to standard output, the report into the folder given.

#include <string>

#include "ui/window/sequence_file.h"
#include "ui/window/tform1.h"

namespace vfd {

struct UnattendedRun {
  SequenceFile file;
  std::string reportDir;  // none when empty
  std::string operatorName;
  std::string driveSerial;
};

// The program's exit codes for a run.
inline constexpr int kRunPassed = 0;
inline constexpr int kRunFailed = 1;  // a check did not hold, or the run was aborted
inline constexpr int kRunNotRun = 2;  // the sequence or the port could not be used
// The run ended, whatever its verdict, but its report or its record is not whole on the disk.
inline constexpr int kRunReportMissing = 3;

// Runs the sequence on the form's logic through the application's event loop and returns the
// exit code. A port that cannot be opened ends it through PortNotOpened.
int RunUnattended(TForm1& form, const UnattendedRun& run);

// For the form's open-failure hook under --run: the reason on standard error, and the loop
// ends with kRunNotRun before any step has gone out.
void PortNotOpened(const std::string& reason);

}  // namespace vfd
