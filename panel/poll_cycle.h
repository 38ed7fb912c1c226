#pragma once
// Timer1Timer's work: one tick decodes the last reply and sends exactly one request. The
// cycle owns the poll state and is the one place that reads and writes the port.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "panel/command_catalogue.h"
#include "panel/form_controls.h"
#include "panel/poll_state.h"
#include "panel/tick_report.h"
#include "protocol/request_frame.h"
#include "serial/ser_io.h"

namespace vfd {

struct CommandState {
  std::int32_t current = 0;    // box checked at this tick's reading step
  std::int32_t previous = 0;   // state last sent
  std::int32_t countdown = 0;  // ticks until a pulse box is released
};

// The value and label of an analog setpoint for a kind (-1 when none is selected).
struct Setpoint {
  std::int32_t number;  // analog number: kind + 1
  std::int32_t value;
  std::string label;
};
Setpoint MakeSetpoint(int kind, int position, std::string_view separator);

struct FormOptions {
  std::string portName = "COM1";       // opened on the first tick, shown in panel 0
  std::string decimalSeparator = ".";  // the user's locale's
};

class PollCycle {
 public:
  PollCycle(const FormControls& controls, SerialPort& port, FormOptions options);

  // One timer tick. Re-entry (a timer event while the first tick's open-failure message
  // is shown) is ignored.
  void Tick();

  // kind 0: digital command `number` switched on (value nonzero) or off; any other kind:
  // analog setpoint `number` with `value`. Builds the frame for the address and parameter
  // in use, logs its hex line in Memo1 under the log rule, writes it to the port.
  void SendRequest(std::int32_t kind, std::int32_t number, std::uint32_t value);
  // Reads what is waiting and shows the count; accepts, logs, shows and counts a valid
  // reply from the drive address in use.
  void ReceiveReply();

  // Told what each tick did, after it did it, in the order they were added.
  void AddTickObserver(TickObserver observer) { observers_.push_back(std::move(observer)); }

  PollState& State() { return state_; }
  const PollState& State() const { return state_; }
  const FormOptions& Options() const { return options_; }
  const std::array<CommandState, kCommandCount>& Commands() const { return commands_; }
  bool FirstTickDone() const { return firstTickDone_; }

 private:
  void FirstTick();
  void FullTick();
  void ShowCounters();
  void ReadControls();
  void SendOne();
  void ReleasePulses();

  FormControls controls_;
  SerialPort& port_;
  FormOptions options_;
  PollState state_;

  std::array<CommandState, kCommandCount> commands_{};
  std::int32_t impulseMode_ = 0;
  std::int32_t position_ = 0;
  std::int32_t kind_ = 0;
  std::int32_t lastSentPosition_ = 0;
  std::int32_t lastSentKind_ = 0;
  bool firstTickDone_ = false;
  bool inTick_ = false;

  std::vector<TickObserver> observers_;
  TickReport report_;
  RequestFrame sent_;
  std::string replyText_;
};

}  // namespace vfd
