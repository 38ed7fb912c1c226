#pragma once
// Timer1Timer's work: one tick decodes the last reply and sends exactly one request. The
// cycle owns the poll state and is the one place that reads and writes the port.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "panel/command_catalogue.h"
#include "panel/form_controls.h"
#include "panel/link_watch.h"
#include "panel/poll_state.h"
#include "panel/tick_report.h"
#include "protocol/reply_assembler.h"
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

// How long the reply to a request of `requestLength` bytes may take at `baud`: both frames'
// time on the line, and a margin for the drive's turnaround and a USB adapter's latency.
std::chrono::nanoseconds ReplyTimeout(std::size_t requestLength, int baud);

// The clock a tick waits and measures silence by: the steady clock unless a test hands the cycle
// another.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

struct FormOptions {
  std::string portName = "COM1";       // opened on the first tick, shown in panel 0
  std::string decimalSeparator = ".";  // the user's locale's
};

class PollCycle {
 public:
  PollCycle(const FormControls& controls, SerialPort& port, FormOptions options);

  // One timer tick. Re-entry (a timer event while the first tick's open-failure message
  // is shown) is ignored. While the reply to the last request is still due (its time-out
  // not passed, or a frame of it under way), the tick waits for it before it goes on, so
  // that no request goes out on top of a reply.
  void Tick();

  // kind 0: digital command `number` switched on (value nonzero) or off; any other kind:
  // analog setpoint `number` with `value`. Builds the frame for the address and parameter
  // in use, logs its hex line in Memo1 under the log rule, writes it to the port.
  void SendRequest(std::int32_t kind, std::int32_t number, std::uint32_t value);
  // Reads what is waiting, and goes on reading while the reply is due; shows the count of
  // bytes read. The bytes complete, in order of arrival across reads and ticks, a frame that
  // is then judged; a valid reply from the drive address in use is accepted, logged, shown
  // and counted. A tick takes the reply in before it reads the controls, and shows it after
  // its request has gone out.
  void ReceiveReply();

  // Told what each tick did, after it did it, in the order they were added.
  void AddTickObserver(TickObserver observer) { observers_.push_back(std::move(observer)); }
  void SetClock(SteadyClock clock) { clock_ = std::move(clock); }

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
  // ReceiveReply's two halves. Takes in what the drive sent, waiting while the reply is
  // due; true when a frame from the drive address in use passed.
  bool TakeReply();
  // Shows the count of bytes read; logs, decodes, shows and counts an accepted reply.
  void ShowReply(bool accepted);
  // One read of the port, taken into this tick's bytes and the assembler; true when it
  // completed a frame that passed.
  bool TakeRead(ReplyCheck& check);
  // A frame accepted now came too soon to answer the last request, and the one before it
  // went unanswered: it is that one's answer, late. Judged when the frame is read: a tick
  // that starts more than an exchange after the last write cannot tell a late answer that
  // waited for it from the answer due.
  bool LateAnswer() const;
  // Time left to wait for the reply due, or for the rest of a frame under way.
  std::chrono::microseconds WaitLeft() const;
  // Greys the reply label while no reply has been accepted for a while.
  void WatchLink();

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

  SteadyClock clock_ = std::chrono::steady_clock::now;
  ReplyAssembler assembler_;
  std::vector<std::uint8_t> tickRead_;              // what this tick's reads delivered
  bool replyDue_ = false;                           // a request went out and its reply is awaited
  bool unanswered_ = false;                         // the last tick's wait ended without a reply
  std::array<std::uint8_t, kReplyLength> frame_{};  // the reply this tick accepted
  std::array<std::uint8_t, kReplyLength> heldFrame_{};  // a late answer, kept for want of a newer
  std::chrono::steady_clock::time_point earliestReply_{};
  std::chrono::steady_clock::time_point replyDeadline_{};
  std::chrono::steady_clock::time_point pendingDeadline_{};  // for a frame under way
  LinkWatch link_;

  std::vector<TickObserver> observers_;
  TickReport report_;
  RequestFrame sent_;
  std::string replyText_;
};

}  // namespace vfd
