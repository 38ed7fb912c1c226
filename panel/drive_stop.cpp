#include "panel/drive_stop.h"

#include <algorithm>

#include "panel/command_catalogue.h"
#include "panel/run_commands.h"
#include "watch/drive_glance.h"

namespace vfd {

bool DriveStop::RunCommanded() const {
  return ReportedRunning() ||
         std::any_of(kRunCommandBoxes.begin(), kRunCommandBoxes.end(), [this](int box) {
           return cycle_.SentState(box) != 0 || controls_.CheckBoxN(box).Checked();
         });
}

bool DriveStop::ReportedRunning() const {
  const std::optional<DriveGlance> glance =
      GlanceAt(cycle_.Watched(), cycle_.State().driveAddress, cycle_.Now());
  return glance && glance->condition == DriveCondition::kRuns;
}

void DriveStop::Stop() {
  for (int box : kRunCommandBoxes) controls_.CheckBoxN(box).SetChecked(false);
  controls_.CheckBoxN(kStopBox).SetChecked(true);
}

void DriveStop::StopForExit(std::function<void()> stopped) {
  stopped_ = std::move(stopped);
  phase_ = Phase::kStopping;
  Stop();
  ShortenInterval();
}

bool DriveStop::OffPending() const {
  return std::any_of(kCommandCatalogue.begin(), kCommandCatalogue.end(), [this](const auto& entry) {
    return !controls_.CheckBoxN(entry.box).Checked() && cycle_.SentState(entry.box) != 0;
  });
}

void DriveStop::SendOffsForExit(std::function<void()> sent) {
  stopped_ = std::move(sent);
  phase_ = Phase::kSendingOffs;
  // A box ticked meanwhile would go out as an on: none may start anything on the way out.
  for (const auto& entry : kCommandCatalogue) {
    if (cycle_.SentState(entry.box) == 0) controls_.CheckBoxN(entry.box).SetChecked(false);
  }
  ShortenInterval();
}

void DriveStop::ShortenInterval() {
  // At a long interval the frames would not be out within the limit.
  if (controls_.Timer1.Interval() > kExitStopInterval) {
    controls_.Timer1.SetInterval(kExitStopInterval);
  }
}

bool DriveStop::RunCommandsSentOff() const {
  return std::none_of(kRunCommandBoxes.begin(), kRunCommandBoxes.end(),
                      [this](int box) { return cycle_.SentState(box) != 0; });
}

void DriveStop::AfterTick() {
  switch (phase_) {
    case Phase::kIdle:
    case Phase::kDone:
      return;
    case Phase::kStopping:
      // Held by the operator meanwhile or not, "Stop" is unticked once its on went out.
      if (!RunCommandsSentOff() || cycle_.SentState(kStopBox) == 0) return;
      controls_.CheckBoxN(kStopBox).SetChecked(false);
      phase_ = Phase::kReleasing;
      return;
    case Phase::kReleasing:
      if (cycle_.SentState(kStopBox) == 0) phase_ = Phase::kSettling;
      return;
    case Phase::kSendingOffs:
      if (!OffPending()) phase_ = Phase::kSettling;
      return;
    case Phase::kSettling:
      // A drive whose state word is watched is let go once it reports standing.
      if (ReportedRunning()) return;
      phase_ = Phase::kDone;
      if (stopped_) stopped_();
      return;
  }
}

}  // namespace vfd
