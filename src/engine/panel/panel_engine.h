#pragma once
// The run without any window: what the operator wants, the poll cycle that sends it (with the
// port's keeper, the link and the watch list) and the stop. Whoever owns a timer calls Tick at
// the interval the wants hold; a window binds its controls to Wants() and shows what the cycle
// tells its display.
//
//   PanelEngine engine(port, options);
//   engine.Start();                                // the drive type selected into force
//   timer.SetOnTimer([&] { engine.Tick(); });     // every Wants().Interval() ms
//
// The unattended programs tick it on a core event loop (programs/common/engine_loop.h), the
// window through its form's timer (ui/form/main_form.h).

#include "core/protocol/drive_type.h"
#include "core/serial/ser_io.h"
#include "engine/panel/drive_stop.h"
#include "engine/panel/operator_wants.h"
#include "engine/panel/poll_cycle.h"

namespace vfd {

class PanelEngine {
 public:
  PanelEngine(SerialPort& port, FormOptions options);
  ~PanelEngine();
  PanelEngine(const PanelEngine&) = delete;
  PanelEngine& operator=(const PanelEngine&) = delete;

  // Before the first tick.
  void Start() { ApplyDriveType(); }
  // After the last: what waits on the line is purged.
  void Finish() { cycle_.Link().Purge(); }
  // One timer tick.
  void Tick();

  // The selected drive type put in force: its command numbering and, selected, the frequency
  // among its parameters.
  void ApplyDriveType();
  // Selects the type, as the operator's choice of it would (a simulated drive's).
  void SelectDriveType(DriveType type);
  // The interval as typed changed: "Érvényes" unticked, and text that reads as no number or as
  // 0 corrected.
  void IntervalTextChanged();
  // "Érvényes" changed: ticked, the interval typed goes into force, or is refused.
  void IntervalApplyChanged();

  OperatorWants& Wants() { return wants_; }
  const OperatorWants& Wants() const { return wants_; }
  PollCycle& Cycle() { return cycle_; }
  const PollCycle& Cycle() const { return cycle_; }
  DriveStop& Stop() { return stop_; }
  const DriveStop& Stop() const { return stop_; }
  const PollState& State() const { return cycle_.State(); }
  WatchList& Watched() { return cycle_.Watched(); }

 private:
  OperatorWants wants_;
  PollCycle cycle_;
  DriveStop stop_{wants_, cycle_};
  int listening_;
};

}  // namespace vfd
