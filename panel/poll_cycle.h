#pragma once
// Timer1Timer's work: one tick decodes the last reply and sends exactly one request.

#include <array>
#include <cstdint>
#include <string>

#include "panel/command_catalogue.h"
#include "panel/form_controls.h"
#include "protocol/poll_state.h"
#include "protocol/reply_decoder.h"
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

class PollCycle {
 public:
  PollCycle(const FormControls& controls, PollState& state, SerialPort& port,
            RequestBuilder& request, ReplyDecoder& reply, std::string portName,
            std::string decimalSeparator);

  // One timer tick. Re-entry (a timer event while the first tick's open-failure message
  // is shown) is ignored.
  void Tick();

  const std::array<CommandState, kCommandCount>& Commands() const { return commands_; }
  bool FirstTickDone() const { return firstTickDone_; }

 private:
  void FirstTick();
  void FullTick();
  void ShowCounters();
  void ReadControls();
  void SendOne();
  void ReleasePulses();

  const FormControls& controls_;
  PollState& state_;
  SerialPort& port_;
  RequestBuilder& request_;
  ReplyDecoder& reply_;
  std::string portName_;
  std::string separator_;

  std::array<CommandState, kCommandCount> commands_{};
  std::int32_t impulseMode_ = 0;
  std::int32_t position_ = 0;
  std::int32_t kind_ = 0;
  std::int32_t lastSentPosition_ = 0;
  std::int32_t lastSentKind_ = 0;
  bool firstTickDone_ = false;
  bool inTick_ = false;
};

}  // namespace vfd
