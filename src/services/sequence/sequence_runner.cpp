/*
 * Runs a loaded sequence against the drive through the panel engine's wishes, one planned step at
 * a time, and keeps the rows and followed values its report needs. Load unrolls the sequence into
 * plan_ and empty rows in steps_; Start calls Prepare, which resolves each planned step under the
 * selected drive type into actions_, so plan_, actions_ and steps_ share indexes, and then
 * registers the followed values for polling. From then on the caller passes each tick's report to
 * AfterTick, which samples replies into series_ and moves through Begin, Poll and Finish until a
 * step is still pending. End, reached on a failure or an abort, records the verdict and commands
 * the drive to stop.
 */
#include "services/sequence/sequence_runner.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/protocol/display_tables.h"
#include "core/protocol/fixed_text.h"
#include "core/protocol/reply_text.h"
#include "engine/panel/command_catalogue.h"
#include "engine/panel/setpoint_entry.h"
#include "services/sequence/shown_text.h"

namespace vfd {
namespace {

using std::chrono::milliseconds;

std::string LineText(int line) {
  return WholeText(line) + ". sor: ";
}

// "2,5 s"
std::string SecondsText(milliseconds time, std::string_view separator) {
  return DecimalText(time.count() / 1000.0, 1, separator) + " s";
}

}  // namespace

SequenceRunner::SequenceRunner(PanelEngine& engine, std::string separator)
    : engine_(engine), separator_(std::move(separator)) {}

// Refused while running. Every field from an earlier run is cleared before planning, so a plan
// that unrolls too long leaves plan_ empty and Start then reports no runnable step.
std::string SequenceRunner::Load(Sequence sequence, std::string_view fileText) {
  if (running_) return "a futó sorozat nem cserélhető";
  sequence_ = std::move(sequence);
  fileText_ = std::string(fileText);
  auto plan = PlanSequence(sequence_, fileText_);
  plan_.clear();
  steps_.clear();
  series_.clear();
  ended_ = false;
  verdict_ = RunVerdict::kCouldNotRun;
  endReason_.clear();
  if (!plan) {
    return "a sorozat az ismétlésekkel együtt több mint " + WholeText(kMostPlannedSteps) + " lépés";
  }
  plan_ = std::move(*plan);
  for (const PlannedStep& planned : plan_) {
    // Rows start with their line, text and pass; the rest stays at its defaults, with result
    // kNotRun and zero times.
    steps_.push_back({.line = planned.step->line, .text = planned.text, .pass = planned.pass});
  }
  return {};
}

// Looks the value up among those already followed, so a value read by several steps gets one index
// and one series; series_ grows together with values_.
std::size_t SequenceRunner::ValueIndex(const ValueRef& value) {
  const auto it = std::find(values_.begin(), values_.end(), value);
  if (it != values_.end()) return static_cast<std::size_t>(it - values_.begin());
  values_.push_back(value);
  series_.push_back({.name = ValueLabel(value), .unit = value.unit, .points = {}});
  return values_.size() - 1;
}

std::string SequenceRunner::Prepare() {
  const OperatorWants& wants = engine_.Wants();
  const DriveType type = wants.Type();
  address_ = wants.Address();
  // A negative address index means no drive address is selected, and nothing is resolved.
  if (wants.AddressIndex() < 0) return "nincs kiválasztott hajtáscím";
  actions_.clear();
  values_.clear();
  series_.clear();
  for (const PlannedStep& planned : plan_) {
    const int line = planned.step->line;
    std::string fault;
    // Resolves a value name against the selected address and type, records the reason on failure
    // and otherwise gives the followed value's index.
    const auto value = [&](const ValueName& name) -> std::optional<std::size_t> {
      auto resolved = ResolveValue(name, address_, type);
      if (!resolved) {
        fault = resolved.Reason();
        return std::nullopt;
      }
      return ValueIndex(*resolved);
    };
    // Converts a bound into the unit of the value it is compared with; only the first fault on a
    // line is kept, and the 0 returned on failure is not run, because the line's fault ends
    // Prepare.
    const auto number = [&](const Amount& quantity, std::size_t index) -> double {
      auto resolved = InUnitOf(quantity, values_[index]);
      if (!resolved) {
        if (fault.empty()) fault = resolved.Reason();
        return 0;
      }
      return *resolved;
    };
    std::visit(
        [&](const auto& step) {
          using T = std::decay_t<decltype(step)>;
          if constexpr (std::is_same_v<T, SwitchStep>) {
            auto box = ResolveBox(step.box, type);
            if (!box) {
              fault = box.Reason();
            } else {
              actions_.push_back(Switch{*box, step.action});
            }
          } else if constexpr (std::is_same_v<T, SetpointStep>) {
            auto kind = SetpointKindOf(step.value);
            if (!kind) {
              fault = kind.Reason();
              return;
            }
            // The setpoint is written out as text with a '.' separator, the shortest form to_chars
            // gives for the double, and read back by the function that reads a typed setpoint.
            char digits[64];
            const auto end = std::to_chars(digits, digits + sizeof digits, step.value.number).ptr;
            auto position = TypedSetpointPosition(*kind, std::string_view(digits, end), ".");
            if (!position) {
              fault = position.Reason();
            } else {
              actions_.push_back(SetSetpoint{*kind, *position});
            }
          } else if constexpr (std::is_same_v<T, SelectStep>) {
            auto resolved = ResolveValue(step.value, address_, type);
            if (!resolved) {
              fault = resolved.Reason();
            } else if (resolved->address != address_) {
              fault = "a kijelzett érték csak a kiválasztott hajtásé lehet (" +
                      WholeText(address_) + ". cím)";
            } else {
              actions_.push_back(Select{resolved->parameter});
            }
          } else if constexpr (std::is_same_v<T, WaitStep>) {
            actions_.push_back(Wait{step.time});
          } else if constexpr (std::is_same_v<T, WaitUntilStep>) {
            const auto index = value(step.value);
            if (!index) return;
            const double bound = number(step.condition.bound, *index);
            // For every operator except kBetween, high just repeats bound.
            const double high = step.condition.op == Condition::Op::kBetween
                                    ? number(step.condition.high, *index)
                                    : bound;
            actions_.push_back(WaitUntil{*index, step.condition.op, bound, high, step.limit});
          } else if constexpr (std::is_same_v<T, CheckStep>) {
            const auto index = value(step.value);
            if (!index) return;
            const double low = number(step.low, *index);
            const double high = number(step.high, *index);
            actions_.push_back(Check{*index, low, high, step.span});
          } else if constexpr (std::is_same_v<T, NoteStep>) {
            // A note has nothing to resolve; its text is read from the plan when the step begins.
            actions_.push_back(Note{});
          }
        },
        planned.step->what);
    // The first faulty line ends preparation, with its line number in front; the steps after it
    // are not resolved.
    if (!fault.empty()) return LineText(line) + fault;
  }
  return {};
}

// The checks run in this order and return the first reason; values are added to the watch list
// only after Prepare succeeds.
std::string SequenceRunner::Start() {
  if (running_) return "a sorozat már fut";
  if (plan_.empty()) return "nincs futtatható lépés";
  if (engine_.Cycle().Port().Lost()) return "a port elveszett, előbb újra kell nyílnia";
  if (std::string fault = Prepare(); !fault.empty()) return fault;
  // The state word tells of a fault; the values come in the idle slots.
  WatchList& watched = engine_.Watched();
  const DriveType type = engine_.Wants().Type();
  watched.Add({address_, type, kStateWordParameter});
  for (const ValueRef& value : values_) watched.Add({value.address, value.type, value.parameter});

  // Rows from an earlier run are reset to their planned line, text and pass, so old results and
  // times do not carry over.
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    steps_[i] = {.line = plan_[i].step->line, .text = plan_[i].text, .pass = plan_[i].pass};
  }
  running_ = true;
  ended_ = false;
  current_ = 0;
  begun_ = false;
  runStart_ = engine_.Cycle().Now();
  endReason_.clear();
  // The verdict starts as passed, and only End changes it.
  verdict_ = RunVerdict::kPassed;
  // An empty tick report lets the first step begin at once; steps that end without waiting, such
  // as notes and value selections, are run through in this same call.
  AfterTick({});
  return {};
}

void SequenceRunner::Abort(std::string reason) {
  if (!running_) return;
  // The current step is marked aborted, with the reason as its remark.
  End(RunVerdict::kAborted, std::move(reason), StepResult::kAborted);
}

std::chrono::milliseconds SequenceRunner::Freshness() const {
  // A polling turn is taken as twice the interval per watched entry, at least one; the limit is
  // four turns but never below kLeastFreshness. Example: a 100 ms interval and 3 watched entries
  // give 600 ms per turn and 2400 ms.
  const auto turn = milliseconds(engine_.Wants().Interval()) * 2 *
                    static_cast<int>(std::max<std::size_t>(engine_.Watched().Size(), 1));
  return std::max(kLeastFreshness, turn * 4);
}

double SequenceRunner::Seconds(Clock::time_point at) const {
  return std::chrono::duration<double>(at - runStart_).count();
}

double SequenceRunner::ElapsedSeconds() const {
  // Zero before any run and after a Load; while running it is measured to now, and after the end
  // to the moment the run ended.
  if (steps_.empty() || (!running_ && !ended_)) return 0;
  return Seconds(running_ ? engine_.Cycle().Now() : endedAt_);
}

// A snapshot by copy; taken during a run, it holds rows still in progress and a totalSeconds up to
// now.
RunReport SequenceRunner::Report(ReportHeader header) const {
  return {.header = std::move(header),
          .steps = steps_,
          .series = series_,
          .verdict = verdict_,
          .endReason = endReason_,
          .totalSeconds = ElapsedSeconds()};
}

std::string SequenceRunner::Text(std::size_t value, double number) const {
  return ValueText(number, values_[value], separator_);
}

void SequenceRunner::AfterTick(const TickReport& report) {
  if (!running_) return;
  const Clock::time_point now = engine_.Cycle().Now();
  // The program is stopping the drive on its way out: no step may switch anything now.
  if (engine_.Stop().Stopping()) {
    Abort("A program kilép.");
    return;
  }
  // A lost port aborts the run before any reply in the same report is used.
  for (const PortEvent& event : report.portEvents) {
    if (event.kind == PortEvent::Kind::kLost) {
      Abort("A port elveszett (" + event.port + ").");
      return;
    }
  }
  if (report.reply) {
    // Only the state word of the selected address is checked for a fault; another drive's fault
    // does not end the run here.
    if (report.driveAddress == address_ && report.parameter == kStateWordParameter &&
        ConditionOfStateWord(report.reply->value) == DriveCondition::kFault) {
      Abort("A hajtás hibát jelzett: " + std::string(report.replyText) + ".");
      return;
    }
    // Each followed value with this address and parameter gets the reply, turned into a number by
    // ValueOf for that value.
    for (std::size_t i = 0; i < values_.size(); ++i) {
      if (values_[i].address == report.driveAddress && values_[i].parameter == report.parameter) {
        Sample(i, ValueOf(report.reply->value, values_[i]), now);
      }
    }
  }
  // Several steps can end in one tick: each that ends without waiting lets the next begin at once,
  // and the loop stops at a pending step or when Finish or End stops the run.
  while (running_) {
    if (!begun_) Begin(now);
    const Outcome outcome = Poll(now);
    if (outcome == Outcome::kPending) break;
    Finish(outcome, now);
  }
}

void SequenceRunner::Sample(std::size_t value, double number, Clock::time_point now) {
  // Each sample taken during the run goes into its series, whichever step is running, so the
  // picture covers the whole run.
  series_[value].points.push_back({Seconds(now), number});
  // Only the value the current wait-until or check reads updates last_, min_, max_ and lastAt_;
  // for any other step the sample is kept only in its series.
  if (!begun_ || current_ >= actions_.size()) return;
  const Action& action = actions_[current_];
  const std::size_t* reads = nullptr;
  if (const auto* until = std::get_if<WaitUntil>(&action)) reads = &until->value;
  if (const auto* check = std::get_if<Check>(&action)) reads = &check->value;
  if (reads == nullptr || *reads != value) return;
  last_ = number;
  min_ = std::min(min_.value_or(number), number);
  max_ = std::max(max_.value_or(number), number);
  lastAt_ = now;
}

void SequenceRunner::Begin(Clock::time_point now) {
  begun_ = true;
  stepStart_ = now;
  // lastAt_ starts at the step's start, so the freshness limit counts from there and only a sample
  // newer than stepStart_ counts as fresh.
  lastAt_ = now;
  last_.reset();
  min_.reset();
  max_.reset();
  releasing_ = false;
  failure_.clear();
  steps_[current_].startSeconds = Seconds(now);
  OperatorWants& wants = engine_.Wants();
  std::visit(
      [&](const auto& action) {
        using T = std::decay_t<decltype(action)>;
        if constexpr (std::is_same_v<T, Switch>) {
          // Begin applies each action's wish once: on and pulse both set the box on, and the
          // release of a pulse is left to Poll.
          wants.SetCommand(action.box, action.action != SwitchStep::Action::kOff);
        } else if constexpr (std::is_same_v<T, SetSetpoint>) {
          wants.SetSetpointKind(action.kind);
          wants.SetSetpointPosition(action.position);
        } else if constexpr (std::is_same_v<T, Select>) {
          wants.SetParameterIndex(action.parameter);
        } else if constexpr (std::is_same_v<T, Note>) {
          // The note's text becomes the row's remark, shown through ShownText, when its step
          // begins.
          steps_[current_].remark = ShownText(std::get<NoteStep>(plan_[current_].step->what).text);
        }
      },
      actions_[current_]);
  // Announces the step as it begins; Finish and End announce it again with its result.
  if (onStep_) onStep_(current_);
}

SequenceRunner::Outcome SequenceRunner::Poll(Clock::time_point now) {
  const milliseconds elapsed = std::chrono::duration_cast<milliseconds>(now - stepStart_);
  const PollCycle& cycle = engine_.Cycle();
  ReportStep& row = steps_[current_];
  const auto stale = [&] {
    return std::chrono::duration_cast<milliseconds>(now - lastAt_) > Freshness();
  };
  return std::visit(
      [&](const auto& action) -> Outcome {
        using T = std::decay_t<decltype(action)>;
        if constexpr (std::is_same_v<T, Switch>) {
          // The wanted state is on for kOn and kPulse until a latched pulse starts releasing, then
          // off.
          const bool on = action.action != SwitchStep::Action::kOff && !releasing_;
          if (cycle.SentState(action.box) == (on ? 1 : 0)) {
            // A box with pulseLength 0 stays on until it is told off; a box with a pulse length
            // goes off by itself, so its pulse is done once the on has been sent.
            const bool latched =
                kCommandCatalogue[static_cast<std::size_t>(action.box - 1)].pulseLength == 0;
            if (action.action != SwitchStep::Action::kPulse || releasing_ || !latched) {
              return Outcome::kDone;
            }
            // A latched box pulses by hand: off once its on went out.
            releasing_ = true;
            engine_.Wants().SetCommand(action.box, false);
            return Outcome::kPending;
          }
          // The command is waited for until kSendLimit has passed since the step began; after that
          // the step fails.
          if (elapsed <= kSendLimit) return Outcome::kPending;
          failure_ = "a parancs " + SecondsText(kSendLimit, separator_) + " alatt sem ment ki";
          return Outcome::kFailed;
        } else if constexpr (std::is_same_v<T, SetSetpoint>) {
          if (cycle.SetpointSent(action.kind, action.position)) return Outcome::kDone;
          if (elapsed <= kSendLimit) return Outcome::kPending;
          failure_ = "az alapjel " + SecondsText(kSendLimit, separator_) + " alatt sem ment ki";
          return Outcome::kFailed;
        } else if constexpr (std::is_same_v<T, Wait>) {
          // Ends at the tick nearest its time: within half an interval either way.
          const milliseconds half(engine_.Wants().Interval() / 2);
          // Example: with a 200 ms interval, a 1000 ms wait ends at the first tick at or after 900
          // ms.
          return elapsed + half >= action.time ? Outcome::kDone : Outcome::kPending;
        } else if constexpr (std::is_same_v<T, WaitUntil>) {
          // Only a sample newer than the step's start counts, so a value read before the step
          // cannot satisfy it at once.
          if (last_ && lastAt_ > stepStart_ &&
              Meets(*last_, action.op, action.bound, action.high, values_[action.value])) {
            row.measured = Text(action.value, *last_);
            return Outcome::kPassed;
          }
          if (elapsed <= action.limit) return Outcome::kPending;
          row.measured = last_ ? "utoljára " + Text(action.value, *last_) : "nem jött érték";
          failure_ = "a feltétel " + SecondsText(action.limit, separator_) + " alatt nem teljesült";
          return Outcome::kFailed;
        } else if constexpr (std::is_same_v<T, Check>) {
          const ValueRef& value = values_[action.value];
          // Any fresh out-of-range sample fails the check at once, spanned or not, with the min
          // and max added when there is a span.
          if (last_ && lastAt_ > stepStart_ &&
              !Meets(*last_, Condition::Op::kBetween, action.low, action.high, value)) {
            row.measured = Text(action.value, *last_);
            if (action.span.count() > 0) {
              row.measured +=
                  " (min " + Text(action.value, *min_) + ", max " + Text(action.value, *max_) + ")";
            }
            failure_ = "a tartományon kívül: " + Text(action.value, action.low) + " – " +
                       Text(action.value, action.high);
            return Outcome::kFailed;
          }
          // Without a span, the first fresh in-range sample passes the check.
          if (action.span.count() == 0 && last_ && lastAt_ > stepStart_) {
            row.measured = Text(action.value, *last_);
            return Outcome::kPassed;
          }
          // Checked before the span ends, so a value that stops coming fails the check instead of
          // waiting out the span.
          if (stale()) {
            row.measured = last_ ? "utoljára " + Text(action.value, *last_) : "nem jött érték";
            failure_ =
                "nincs friss érték (" +
                SecondsText(std::chrono::duration_cast<milliseconds>(Freshness()), separator_) +
                " alatt nem jött válasz)";
            return Outcome::kFailed;
          }
          // A spanned check passes only after the whole span has elapsed, reporting the min and
          // max of the samples seen.
          if (action.span.count() == 0 || elapsed < action.span) return Outcome::kPending;
          // min_ is empty when no sample of this value came since the step began.
          if (!min_) {
            row.measured = "nem jött érték";
            failure_ = "a vizsgált idő alatt nem jött érték";
            return Outcome::kFailed;
          }
          row.measured = "min " + Text(action.value, *min_) + ", max " + Text(action.value, *max_);
          return Outcome::kPassed;
        } else {
          // Select and note steps, which have no condition, end at once.
          return Outcome::kDone;
        }
      },
      actions_[current_]);
}

void SequenceRunner::Finish(Outcome outcome, Clock::time_point now) {
  ReportStep& row = steps_[current_];
  // tookSeconds is measured on the run's clock from the row's recorded start.
  row.tookSeconds = Seconds(now) - row.startSeconds;
  if (outcome == Outcome::kFailed) {
    row.remark = failure_;
    // A failure ends the whole run; End sets the row's result to kFailed.
    End(RunVerdict::kFailed, LineText(row.line) + failure_ + ".", StepResult::kFailed);
    return;
  }
  row.result = outcome == Outcome::kPassed ? StepResult::kPassed : StepResult::kDone;
  if (onStep_) onStep_(current_);
  begun_ = false;
  // Returns with begun_ false, so AfterTick's loop begins the next step in the same tick.
  if (++current_ < actions_.size()) return;
  running_ = false;
  ended_ = true;
  endedAt_ = now;
  // The verdict stays as Start set it, passed.
  endReason_ = "Minden lépés lefutott, minden ellenőrzés teljesült.";
  if (onEnd_) onEnd_();
}

void SequenceRunner::End(RunVerdict verdict, std::string reason, StepResult current) {
  const Clock::time_point now = engine_.Cycle().Now();
  // current_ equals steps_.size() once every step has finished, and then no row is touched.
  if (current_ < steps_.size()) {
    ReportStep& row = steps_[current_];
    // A row is marked only when its step had begun or it is the failing one; a step that had not
    // begun stays kNotRun.
    if (begun_ || current == StepResult::kFailed) {
      row.result = current;
      row.tookSeconds = Seconds(now) - row.startSeconds;
      if (current == StepResult::kAborted) row.remark = reason;
    }
  }
  running_ = false;
  ended_ = true;
  endedAt_ = now;
  verdict_ = verdict;
  endReason_ = std::move(reason);
  // Whatever ended the run, the motor does not go on turning unattended.
  if (!engine_.Stop().Stopping()) engine_.Stop().StopCommanded();
  // The current row is announced again so that its final result is shown.
  if (onStep_ && current_ < steps_.size()) onStep_(current_);
  if (onEnd_) onEnd_();
}

}  // namespace vfd
