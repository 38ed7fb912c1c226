#pragma once
// Stopping the drive from the panel: the run commands off and "Stop" on, sent by the ticks
// like any change the operator makes; before the program ends also "Stop" off again, so
// that the next start does not find the Stop input held.

#include <cstdint>
#include <functional>

#include "panel/form_controls.h"
#include "panel/poll_cycle.h"

namespace vfd {

class DriveStop {
 public:
  DriveStop(const FormControls& controls, const PollCycle& cycle)
      : controls_(controls), cycle_(cycle) {}

  // Whether a command that makes the motor turn is on (sent so, or its box ticked), or the
  // selected drive's watched state word last said that it runs.
  bool RunCommanded() const;
  // Unticks the run commands and ticks "Stop".
  void Stop();
  // Stop, then "Stop" unticked once its on went out. `stopped` is called at the end of the
  // tick after the one that sent the last of these frames: that tick waited for the drive's
  // reply, so the frame has left the line. Where the drive's state word is watched, not
  // before it reports that the drive stands (the caller bounds the wait). The interval is
  // shortened to kExitStopInterval meanwhile.
  void StopForExit(std::function<void()> stopped);
  // Whether a box was unticked whose off has not gone out yet.
  bool OffPending() const;
  // The offs still pending go out (nothing is switched on); `sent` is called at the end of
  // the tick after the one that sent the last of them.
  void SendOffsForExit(std::function<void()> sent);
  bool Stopping() const { return phase_ != Phase::kIdle; }
  // Called after every tick.
  void AfterTick();

 private:
  enum class Phase { kIdle, kStopping, kReleasing, kSendingOffs, kSettling, kDone };
  void ShortenInterval();
  bool RunCommandsSentOff() const;
  bool ReportedRunning() const;

  FormControls controls_;
  const PollCycle& cycle_;
  Phase phase_ = Phase::kIdle;
  std::function<void()> stopped_;
};

}  // namespace vfd
