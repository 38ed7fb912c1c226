#pragma once
// The main window's logic, toolkit-free: its controls bound both ways to the engine's model of
// what the operator wants, and what the poll cycle shows painted into them. The Qt window (and
// the tests) hand it the controls and call FormCreate once built.

#include "core/protocol/drive_type.h"
#include "core/serial/ser_io.h"
#include "engine/panel/cycle_display.h"
#include "engine/panel/panel_engine.h"
#include "ui/form/form_controls.h"

namespace vfd {

class MainForm : private CycleDisplay {
 public:
  // Sets the port name into status bar panel 0, takes the controls' values into the wants and
  // binds the controls' events: every change of a control changes the wants, every change of
  // the wants shows in its control; ComboBox4's change (the user's) puts the type in force,
  // Timer1 ticks the engine.
  MainForm(const FormControls& controls, SerialPort& port, FormOptions options = {});
  ~MainForm() override;  // unbinds the events, so a control outliving the logic calls nothing
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  void FormCreate();
  void FormDestroy();
  void ComboBox4Change();
  void Timer1Timer() { engine_.Tick(); }
  // The type's parameters listed in ComboBox1 and its boxes shown, the type put in force.
  void ApplyDriveType();
  // Polling moves to that port between two ticks.
  void ChoosePort(std::string name) { engine_.Cycle().ChoosePort(std::move(name)); }
  // Selects the type in the type selector, as the program's start does for a known drive
  // (a simulated one), and switches to it as the user's choice would.
  void SelectDriveType(DriveType type);

  // Told what each tick did; several may listen (a run record, a trend).
  void AddTickObserver(TickObserver observer) {
    engine_.Cycle().AddTickObserver(std::move(observer));
  }
  // The clock the poll cycle waits for replies and measures silence by (a test's, instead of
  // the steady clock).
  void SetClock(SteadyClock clock) { engine_.Cycle().SetClock(std::move(clock)); }

  PanelEngine& Engine() { return engine_; }
  const PanelEngine& Engine() const { return engine_; }
  // The stop action and the stop before the program ends (DriveStop).
  DriveStop& Stop() { return engine_.Stop(); }
  const DriveStop& Stop() const { return engine_.Stop(); }
  const PollState& State() const { return engine_.State(); }
  // The values watched beside the selected one.
  WatchList& Watched() { return engine_.Watched(); }
  const PollCycle& Cycle() const { return engine_.Cycle(); }
  const FormControls& Controls() const { return controls_; }

 private:
  void Bind();
  // Shows the wants in the control that shows the field changed.
  void Show(const WantsChange& change);
  void ShowAll();

  void ShowPort(std::string_view text) override;
  void ShowPortTip(std::string_view text) override;
  void ShowCounters(const PollState& state) override;
  void ShowReadCount(std::size_t count) override;
  void ShowLateNote(std::string_view text) override;
  void ShowSetpoint(std::string_view text) override;
  void ShowReply(std::string_view text) override;
  void GreyReply(bool greyed) override;
  void LogSent(std::span<const std::uint8_t> frame) override;
  void LogReceived(std::span<const std::uint8_t> frame) override;
  void LogReceivedNote(std::string_view line) override;

  FormControls controls_;
  PanelEngine engine_;
  int listening_ = -1;
};

}  // namespace vfd
