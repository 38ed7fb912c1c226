#pragma once
// The run of the two modes that build the form: the window and --run. What
// they share is here: the display check, the run record, the application, the broker, the
// demo's simulated drive, the form with its trend and watch windows and their observers, the
// exit note and the close. What differs is each mode's (panel_modes.cpp), given as a
// FormMode.

#include <QApplication>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "programs/common/command_line.h"
#include "programs/common/engine_loop.h"
#include "services/record/run_record.h"
#include "ui/trend/trend_window.h"
#include "ui/window/tform1.h"
#include "ui/window/watch_window.h"

namespace vfd {

// What a mode's own parts work on, made by RunForm.
struct FormRun {
  const ProgramOptions& options;
  QApplication& application;
  TForm1& form;
  TrendWindow& trend;
  WatchWindow& watch;
  const std::string& separator;
};

struct FormMode {
  // The window is shown: the broker's field in the status bar, a box for a failed start.
  bool window = false;
  PortMessageHook portMessage;
  // The exit code when the broker's settings or the simulated drive cannot be had.
  int notStarted = EXIT_FAILURE;
  // Before the observers: an exit code ends the program there.
  std::function<std::optional<int>(FormRun&)> prepare;
  // The mode's run, after every observer: its exit code.
  std::function<int(FormRun&)> run;
  // Set, the mode runs on the engine alone instead (no form, no window): its run, on the loop
  // not yet started.
  std::function<int(PanelEngine&, EngineLoop&)> engineRun;
};

// Runs the mode on the port of `port` and returns the program's exit code.
int RunForm(const CommandLine& command, const std::string& port, int& argc, char** argv,
            const FormMode& mode);

// The watch file of --watch into the table, which opens all the same when it cannot be
// read and says so there.
std::optional<int> LoadWatchTable(FormRun& run);

// A signal and the end of the session stop the drive unasked, then end the program.
void StopOnRequestToEnd(FormRun& run);

}  // namespace vfd
