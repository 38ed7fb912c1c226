#pragma once
// --run: a test sequence run without a window, on the engine alone; a line per step goes to
// standard output, the report into the folder given.

#include <string>

#include "engine/panel/panel_engine.h"
#include "programs/common/engine_loop.h"
#include "ui/window/sequence_file.h"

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

// Runs the sequence on the engine through the application's event loop, ticked by `loop`, and
// returns the exit code. A port that cannot be opened ends it through PortNotOpened.
int RunUnattended(PanelEngine& engine, EngineLoop& loop, const UnattendedRun& run);

// For the form's open-failure hook under --run: the reason on standard error, and the loop
// ends with kRunNotRun before any step has gone out.
void PortNotOpened(const std::string& reason);

}  // namespace vfd
