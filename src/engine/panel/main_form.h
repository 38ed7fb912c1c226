#pragma once
// The logic of the main window: its event handlers and the poll cycle, toolkit-free.
// The Qt window (and the tests) hand it the controls and call FormCreate once built.

#include "core/protocol/drive_type.h"
#include "core/serial/ser_io.h"
#include "engine/panel/drive_stop.h"
#include "engine/panel/form_controls.h"
#include "engine/panel/poll_cycle.h"

namespace vfd {

class MainForm {
 public:
  // Sets the port name into status bar panel 0 and binds the handled events of the
  // controls (ComboBox4 change, Edit1 change, CheckBox35 click, Timer1 tick).
  MainForm(const FormControls& controls, SerialPort& port, FormOptions options = {});
  ~MainForm();  // unbinds the events, so a control outliving the logic calls nothing
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  void FormCreate();
  void FormDestroy();
  void ComboBox4Change();
  void Edit1Change();
  void CheckBox35Click();
  void Timer1Timer();
  void ApplyDriveType();
  // Polling moves to that port between two ticks.
  void ChoosePort(std::string name) { cycle_.ChoosePort(std::move(name)); }
  // Selects the type in the type selector, as the program's start does for a known drive
  // (a simulated one), and switches to it as the user's choice would.
  void SelectDriveType(DriveType type);

  // Told what each tick did; several may listen (a run record, a trend).
  void AddTickObserver(TickObserver observer) { cycle_.AddTickObserver(std::move(observer)); }
  // The clock the poll cycle waits for replies and measures silence by (a test's, instead of
  // the steady clock).
  void SetClock(SteadyClock clock) { cycle_.SetClock(std::move(clock)); }

  // The stop action and the stop before the program ends (DriveStop).
  DriveStop& Stop() { return stop_; }
  const DriveStop& Stop() const { return stop_; }

  const PollState& State() const { return cycle_.State(); }
  // The values watched beside the selected one.
  WatchList& Watched() { return cycle_.Watched(); }
  const PollCycle& Cycle() const { return cycle_; }
  const FormControls& Controls() const { return controls_; }

 private:
  FormControls controls_;
  PollCycle cycle_;
  DriveStop stop_{controls_, cycle_};
};

}  // namespace vfd
