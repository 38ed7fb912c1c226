#pragma once
// Runs a test sequence through the panel's engine, one tick at a time: a step switches a
// command or moves the setpoint as the operator would and waits until the poll cycle has sent it;
// values come from the replies the cycle accepted, each read fresh. A fault in the drive's state
// word, a lost port or an abort stops the run and the drive; a failed check stops them too.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/link/tick_report.h"
#include "engine/panel/panel_engine.h"
#include "services/report/run_report.h"
#include "services/sequence/sequence.h"
#include "services/sequence/sequence_plan.h"
#include "services/sequence/sequence_values.h"

namespace vfd {

// How long a switch or a setpoint may take to go out before its step fails: a line that
// takes no request for this long is not one to test on.
inline constexpr std::chrono::milliseconds kSendLimit{5000};
// A value read by a check is at most this old, or as old as four of its turns in the idle
// slots when that is longer.
inline constexpr std::chrono::milliseconds kLeastFreshness{2000};

class SequenceRunner {
 public:
  explicit SequenceRunner(PanelEngine& engine, std::string separator);

  // The sequence and the text of its file; lays out the steps, runs nothing. The reason when
  // it unrolls to too many steps.
  std::string Load(Sequence sequence, std::string_view fileText);
  // Starts with the next tick, under the selected drive type and address: the names resolved
  // and the values added to the watch list. The reason when a name stands for nothing.
  std::string Start();
  // Stops the run and the drive; the report gives the reason.
  void Abort(std::string reason);
  // Called after every tick.
  void AfterTick(const TickReport& report);

  bool Loaded() const { return !plan_.empty(); }
  bool Running() const { return running_; }
  bool Ended() const { return ended_; }
  const std::vector<PlannedStep>& Plan() const { return plan_; }
  // A row per planned step.
  const std::vector<ReportStep>& Steps() const { return steps_; }
  std::optional<std::size_t> Current() const {
    return running_ ? std::optional(current_) : std::nullopt;
  }
  RunVerdict Verdict() const { return verdict_; }
  const std::string& EndReason() const { return endReason_; }
  const std::vector<ReportSeries>& Series() const { return series_; }
  double ElapsedSeconds() const;
  // What the run leaves for its report, under this header.
  RunReport Report(ReportHeader header) const;

  // A step's row changed: it began or ended.
  void OnStep(std::function<void(std::size_t)> handler) { onStep_ = std::move(handler); }
  // The run ended, by its last step, a failed check or an abort.
  void OnEnd(std::function<void()> handler) { onEnd_ = std::move(handler); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Switch {
    int box;
    SwitchStep::Action action;
  };
  struct SetSetpoint {
    int kind;
    int position;
  };
  struct Select {
    int parameter;
  };
  struct Wait {
    std::chrono::milliseconds time;
  };
  struct WaitUntil {
    std::size_t value;
    Condition::Op op;
    double bound;
    double high;
    std::chrono::milliseconds limit;
  };
  struct Check {
    std::size_t value;
    double low;
    double high;
    std::chrono::milliseconds span;
  };
  struct Note {};  // its text stays in the sequence
  using Action = std::variant<Switch, SetSetpoint, Select, Wait, WaitUntil, Check, Note>;
  enum class Outcome { kPending, kPassed, kDone, kFailed };

  std::string Prepare();
  std::size_t ValueIndex(const ValueRef& value);
  void Begin(Clock::time_point now);
  Outcome Poll(Clock::time_point now);
  void Sample(std::size_t value, double number, Clock::time_point now);
  void Finish(Outcome outcome, Clock::time_point now);
  void End(RunVerdict verdict, std::string reason, StepResult current);
  std::chrono::milliseconds Freshness() const;
  double Seconds(Clock::time_point at) const;
  std::string Text(std::size_t value, double number) const;

  PanelEngine& engine_;
  std::string separator_;
  Sequence sequence_;
  std::string fileText_;
  std::vector<PlannedStep> plan_;
  std::vector<Action> actions_;
  std::vector<ValueRef> values_;
  std::vector<ReportStep> steps_;
  std::vector<ReportSeries> series_;
  std::uint8_t address_ = 0;

  bool starting_ = false;
  bool running_ = false;
  bool ended_ = false;
  std::size_t current_ = 0;
  bool begun_ = false;
  Clock::time_point runStart_{};
  Clock::time_point stepStart_{};
  Clock::time_point endedAt_{};
  bool releasing_ = false;  // a pulse of a latched box: its off still to go out
  // What the running step has read: the samples since it began.
  std::optional<double> last_;
  std::optional<double> min_;
  std::optional<double> max_;
  Clock::time_point lastAt_{};
  std::string failure_;
  RunVerdict verdict_ = RunVerdict::kCouldNotRun;
  std::string endReason_;

  std::function<void(std::size_t)> onStep_;
  std::function<void()> onEnd_;
};

}  // namespace vfd
