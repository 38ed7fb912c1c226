#pragma once
// Timer1Timer's work: one tick decodes the last reply and sends exactly one request. The
// cycle owns the poll state and is the one place that reads and writes the port.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/link/drive_link.h"
#include "core/link/link_watch.h"
#include "core/link/port_keeper.h"
#include "core/link/tick_report.h"
#include "core/protocol/request_frame.h"
#include "core/protocol/wire.h"
#include "core/serial/line.h"
#include "core/serial/ser_io.h"
#include "engine/panel/command_catalogue.h"
#include "engine/panel/cycle_display.h"
#include "engine/panel/operator_wants.h"
#include "engine/panel/poll_state.h"
#include "engine/panel/started_drives.h"
#include "engine/watch/watch_list.h"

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

// The note on the TX-RX panel once answers have come too late to be shown.
std::string LateAnswersNote(std::uint32_t count);

struct FormOptions {
  std::string portName = "COM1";       // opened on the first tick, shown in panel 0
  std::string decimalSeparator = ".";  // the user's locale's
  // What a reply may take beyond its time on the line: the drive's turnaround and the
  // adapter's latency.
  std::chrono::microseconds replyMargin = kLineMargin;
  // What a device server on the network adds to that, there and back (--latency); none: what
  // the port measured when it connected.
  std::optional<std::chrono::milliseconds> latency = std::nullopt;
  // Every idle slot goes to the watch list and none to the selected drive, which is never
  // asked: the gateway, where nobody selects one, polls only what it was told to watch.
  bool watchedOnly = false;
};

// The longest one call of Tick waits for the reply due: a longer wait (a long --latency)
// goes on in the calls after it, so that the window's events are not held meanwhile.
inline constexpr std::chrono::milliseconds kAwaitSlice{50};
// A late answer is told from the reply due only within the first slice of a wait: the
// longest exchange must cross the line within it.
static_assert(kAwaitSlice > WireTime(kMaxRequestLength + kReplyLength));

class PollCycle {
 public:
  // Reads what the operator wants at every tick and writes it where the tick itself changes
  // it (a pulse released, a start held back after a reconnect).
  PollCycle(OperatorWants& wants, SerialPort& port, FormOptions options);

  // Where the tick shows what it did; nowhere until set. Not owned.
  void SetDisplay(CycleDisplay& display) { display_ = &display; }

  // One timer tick. Re-entry (a timer event while the first tick's open-failure message
  // is shown) is ignored. While the reply to the last request is still due (its time-out
  // not passed, or a frame of it under way), the tick waits for it before it goes on, so
  // that no request goes out on top of a reply; so too for the open of the port (the first,
  // or one chosen), which runs beside it. A wait holds the call at most kAwaitSlice (an
  // open not at all): the tick then ends there, uncounted and unreported, and the next call
  // goes on with it. True when the tick is done.
  bool Tick();

  // kind 0: digital command `number` switched on (value nonzero) or off; any other kind:
  // analog setpoint `number` with `value`. Builds the frame for the address and parameter
  // in use, writes it through the link and logs it. False
  // when an open port could not take it (a stalled line): the change it carries is still to
  // be sent. With no port open it counts as sent, as it always did.
  bool SendRequest(std::int32_t kind, std::int32_t number, std::uint32_t value);
  // The reply decoding as one call, for its tests: awaits what the drive sent and shows it
  // (ShowReply). A tick awaits before it reads the controls, and shows after its request
  // has gone out.
  void ReceiveReply();

  // Told what each tick did, after it did it, in the order they were added.
  // The port to poll from the next tick on: the current one closes, the new one opens (with
  // the open-failure message when it fails); the counters and the commands carry on.
  void ChoosePort(std::string name) { keeper_.Choose(std::move(name)); }
  const PortKeeper& Port() const { return keeper_; }

  void AddTickObserver(TickObserver observer) { observers_.push_back(std::move(observer)); }
  void SetClock(SteadyClock clock);

  PollState& State() { return state_; }
  const PollState& State() const { return state_; }
  const FormOptions& Options() const { return options_; }
  // The state last sent for the command of box `box` (1 on, 0 off).
  std::int32_t SentState(int box) const;
  // Whether the setpoint last sent is that of `kind` at slider `position`.
  bool SetpointSent(int kind, int position) const {
    return lastSentKind_ == kind && lastSentPosition_ == position;
  }
  bool FirstTickDone() const { return firstTickDone_; }
  // The port's open failed, and it is no lost port being tried again: nothing sent can reach
  // the line.
  bool PortNeverOpened() const;

  // The drives this run started, the selected one among them, and the stop frames queued for
  // the others.
  const StartedDrives& Started() const { return started_; }
  // Queues the offs and "Stop" for every started drive but the one the next tick selects; they
  // go out in the idle slots, before any poll.
  void StopStartedDrives();
  // On the way out: no tick waits for a reply beyond the line's own time (DriveLink).
  void HurryForExit() { link_.AwaitLineOnly(); }
  DriveLink& Link() { return link_; }
  // The values followed beside the selected one, in the idle slots.
  // The time on the clock the cycle goes by.
  std::chrono::steady_clock::time_point Now() const { return clock_(); }
  WatchList& Watched() { return watchList_; }
  const WatchList& Watched() const { return watchList_; }

 private:
  // A request as it was built: whom it asked for what.
  struct Asked {
    std::uint8_t address = 0;
    std::uint8_t parameter = 0;
    bool selected = true;              // for the selected drive and parameter
    DriveType type = DriveType::kNbe;  // a watched value's type
  };

  // Each true once done; false while it waits (Tick).
  bool FirstTick();
  bool FullTick();
  void ShowCounters();
  void ReadWants();
  void SendOne();
  bool SendTo(std::uint8_t address, std::uint8_t parameter, std::int32_t kind, std::int32_t number,
              std::uint32_t value);
  // The idle poll of a watched value, in its turn.
  void SendWatched(const WatchEntry& entry);
  // The next stop frame for a drive not selected, when one is queued; true when it took the
  // slot.
  bool SendQueuedStop();
  // The address the operator selects: the next tick's.
  std::uint8_t SelectedAddress() const { return wants_.Address(); }
  void ReleasePulses();
  // Takes in what the drive sent through the link, waiting while the reply is due (at most
  // `slice`: none when it is still due then), judged against the drive address in use.
  const Exchange* AwaitReply(std::chrono::microseconds slice);
  // Shows the count of bytes read; logs, decodes, shows and counts an accepted reply.
  void ShowReply(const Exchange& exchange);
  // Greys the reply label while no reply has been accepted for a while.
  void WatchLink();
  // Shows and reports another port, the port lost, or back.
  void ShowPortEvent(const std::optional<PortEvent>& event);
  void ShowPortToolTip();
  // After a reconnect: a box ticked while the line was down goes back to what was last sent,
  // so that nothing is switched on that the operator did not see go out; a stop stays.
  void KeepSentStates();

  OperatorWants& wants_;
  CycleDisplay* display_;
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
  // Where the tick that had to wait goes on: its open, or its await.
  enum class Resume { kNothing, kOpen, kAwait } resume_ = Resume::kNothing;

  SteadyClock clock_ = std::chrono::steady_clock::now;
  DriveLink link_;
  PortKeeper keeper_{link_, options_.portName};
  LinkWatch watch_;

  std::vector<TickObserver> observers_;
  TickReport report_;
  RequestFrame sent_;
  std::string replyText_;
  std::uint32_t lateShown_ = 0;  // late answers the TX-RX panel's note counts
  WatchList watchList_;
  std::optional<Asked> asked_;      // the last request built
  std::optional<Asked> answering_;  // the request the reply of this tick answers
  StartedDrives started_;
};

}  // namespace vfd
