#pragma once
// Stopping the drive from the panel: the start commands off and "Stop" on, sent by the ticks
// like any change the operator makes, to the selected drive first and then to every other
// drive this run started; before the program ends also "Stop" off again, so that the next
// start does not find the Stop input held. A program that started nothing stops nothing on
// its way out: a drive it never commanded may be another controller's.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/panel/operator_wants.h"
#include "engine/panel/poll_cycle.h"

namespace vfd {

class DriveStop {
 public:
  DriveStop(OperatorWants& wants, PollCycle& cycle) : wants_(wants), cycle_(cycle) {}

  // Whether a drive may run by this panel's command: a command that makes the motor turn is
  // on (sent so, or its box ticked), or a drive was started since its last "Stop", the
  // selected one or another. The question on closing goes by it.
  bool RunCommanded() const;
  // Unticks the start commands and ticks "Stop"; queues their offs and "Stop" for every other
  // drive started (the stop action, a sequence's end).
  void Stop();
  // Stop where this run has sent a start that no "Stop" followed; else only the start
  // commands unticked, whose ons never went out.
  void StopCommanded();
  // The stop before the program ends, where this run has sent a start that no "Stop"
  // followed: Stop, then "Stop" unticked once its on went out, and the other drives' frames.
  // `stopped` is called at the end of the tick after the one that sent the last of these
  // frames: that tick waited for the line, so the frame has left it. Where the selected
  // drive's state word is watched and answers, not before it reports that the drive stands
  // (the caller bounds the wait). Where nothing was started, SendOffsForExit instead. The
  // interval is shortened to kExitStopInterval meanwhile, and no tick waits for a reply past
  // the line's own time. Where the port never opened, `stopped` is called at once.
  void StopForExit(std::function<void()> stopped);
  // Whether a box was unticked whose off has not gone out yet.
  bool OffPending() const;
  // The offs still pending go out, and a pulse under way is released (nothing is switched
  // on); `sent` is called at the end of the tick after the one that sent the last of them, at
  // once when there is none.
  void SendOffsForExit(std::function<void()> sent);
  bool Stopping() const { return phase_ != Phase::kIdle; }
  // Called after every tick.
  void AfterTick();

  // What became of the frames before the end, in words for the run record; nothing while
  // the program is not on its way out.
  std::optional<std::string_view> ExitNote() const;

 private:
  enum class Phase { kIdle, kStopping, kReleasing, kSendingOffs, kSettling, kDone };
  enum class Exit { kNone, kStop, kOffs };
  // A start went out that no "Stop" followed at its drive, or a start command is on as sent.
  bool Commanded() const;
  void PrepareExit(Exit exit, std::function<void()> done);
  void Done();
  bool StartsSentOff() const;
  bool ReportedRunning() const;

  OperatorWants& wants_;
  PollCycle& cycle_;
  Phase phase_ = Phase::kIdle;
  Exit exit_ = Exit::kNone;
  bool neverOpened_ = false;  // when the way out began
  bool offsOwed_ = false;     // offs were pending when the way out began
  std::function<void()> stopped_;
};

}  // namespace vfd
