#include "engine/panel/drive_stop.h"

#include <algorithm>

#include "engine/panel/command_catalogue.h"
#include "engine/panel/run_commands.h"
#include "engine/watch/drive_glance.h"

namespace vfd {

bool DriveStop::RunCommanded() const {
  const std::uint8_t selected = cycle_.State().driveAddress;
  const StartedDrives& started = cycle_.Started();
  // A drive this run started reports that it runs: a pulse started it, and no box shows it.
  return started.AnyBut(selected) || (started.Started(selected) && ReportedRunning()) ||
         std::any_of(kRunCommandBoxes.begin(), kRunCommandBoxes.end(),
                     [this](int box) { return cycle_.SentState(box) != 0 || wants_.Command(box); });
}

bool DriveStop::Commanded() const {
  return cycle_.Started().Any() || !StartsSentOff();
}

bool DriveStop::ReportedRunning() const {
  const std::optional<DriveGlance> glance =
      GlanceAt(cycle_.Watched(), cycle_.State().driveAddress, cycle_.Now());
  // A state word that no longer answers cannot tell when the drive stands.
  return glance && glance->condition == DriveCondition::kRuns && !glance->silent;
}

void DriveStop::Stop() {
  for (int box : kStartBoxes) wants_.SetCommand(box, false);
  wants_.SetCommand(kStopBox, true);
  cycle_.StopStartedDrives();
}

void DriveStop::StopCommanded() {
  if (Commanded()) {
    Stop();
    return;
  }
  for (int box : kStartBoxes) wants_.SetCommand(box, false);
}

void DriveStop::PrepareExit(Exit exit, std::function<void()> done) {
  exit_ = exit;
  stopped_ = std::move(done);
  neverOpened_ = cycle_.PortNeverOpened();
  // At a long interval the frames would not be out within the limit.
  if (wants_.Interval() > kExitStopInterval) wants_.SetInterval(kExitStopInterval);
  cycle_.HurryForExit();
}

void DriveStop::StopForExit(std::function<void()> stopped) {
  if (!Commanded()) {
    SendOffsForExit(std::move(stopped));
    return;
  }
  PrepareExit(Exit::kStop, std::move(stopped));
  phase_ = Phase::kStopping;
  Stop();
  if (neverOpened_) Done();
}

bool DriveStop::OffPending() const {
  return std::any_of(kCommandCatalogue.begin(), kCommandCatalogue.end(), [this](const auto& entry) {
    return !wants_.Command(entry.box) && cycle_.SentState(entry.box) != 0;
  });
}

void DriveStop::SendOffsForExit(std::function<void()> sent) {
  PrepareExit(Exit::kOffs, std::move(sent));
  phase_ = Phase::kSendingOffs;
  for (const CommandEntry& entry : kCommandCatalogue) {
    // A box ticked meanwhile would go out as an on: none may start anything on the way out.
    // A pulse under way ends now, not after the program.
    if (cycle_.SentState(entry.box) == 0 || entry.pulseLength > 0) {
      wants_.SetCommand(entry.box, false);
    }
  }
  offsOwed_ = OffPending();
  if (neverOpened_ || !offsOwed_) Done();
}

void DriveStop::Done() {
  phase_ = Phase::kDone;
  if (stopped_) stopped_();
}

bool DriveStop::StartsSentOff() const {
  return std::none_of(kStartBoxes.begin(), kStartBoxes.end(),
                      [this](int box) { return cycle_.SentState(box) != 0; });
}

void DriveStop::AfterTick() {
  switch (phase_) {
    case Phase::kIdle:
    case Phase::kDone:
      return;
    case Phase::kStopping:
      // Held by the operator meanwhile or not, "Stop" is unticked once its on went out.
      if (!StartsSentOff() || cycle_.SentState(kStopBox) == 0) return;
      wants_.SetCommand(kStopBox, false);
      phase_ = Phase::kReleasing;
      return;
    case Phase::kReleasing:
      // The other drives' frames follow the selected drive's.
      if (cycle_.SentState(kStopBox) == 0 && !cycle_.Started().StopsQueued()) {
        phase_ = Phase::kSettling;
      }
      return;
    case Phase::kSendingOffs:
      if (!OffPending()) phase_ = Phase::kSettling;
      return;
    case Phase::kSettling:
      // A drive whose state word is watched is let go once it reports standing; one that was
      // not stopped is not waited for.
      if (exit_ == Exit::kStop && ReportedRunning()) return;
      Done();
      return;
  }
}

std::optional<std::string_view> DriveStop::ExitNote() const {
  switch (exit_) {
    case Exit::kNone:
      return std::nullopt;
    case Exit::kOffs: {
      const bool out = !offsOwed_ || (!neverOpened_ && phase_ >= Phase::kSettling);
      return out ? kExitNoStopText : kExitOffsNotSentText;
    }
    case Exit::kStop:
      if (neverOpened_) return kExitStopNeverOpenedText;
      if (phase_ == Phase::kDone) return kExitStopSentText;
      if (phase_ == Phase::kSettling) return kExitStopUnconfirmedText;
      if (cycle_.Port().Lost()) return kExitStopPortLostText;
      return kExitStopLateText;
  }
  return std::nullopt;
}

}  // namespace vfd
