#pragma once
// A test sequence as its file gives it: steps in order, a repeat holding its own steps. What
// a step names (a box by caption, a value by name) is resolved when the sequence runs, under
// the drive type then selected.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vfd {

// A command box by its number (1..34) or its caption.
using BoxName = std::variant<int, std::string>;

// A value the drive reports: a parameter by number or name, of the selected drive or of the
// one at `address`.
struct ValueName {
  std::optional<std::uint8_t> address;
  std::variant<int, std::string> parameter;
  bool operator==(const ValueName&) const = default;
};

// A number as written, with its unit ("25,5 Hz"); the unit empty when none was given.
struct Amount {
  double number = 0;
  std::string unit;
  bool operator==(const Amount&) const = default;
};

// What a value is compared with: `op` and `bound`, or between `bound` and `high`.
struct Condition {
  enum class Op { kLess, kLessOrEqual, kGreater, kGreaterOrEqual, kEqual, kNotEqual, kBetween };
  Op op = Op::kEqual;
  Amount bound;
  Amount high;  // kBetween only
  bool operator==(const Condition&) const = default;
};

struct SwitchStep {
  enum class Action { kOn, kOff, kPulse };
  Action action;
  BoxName box;
  bool operator==(const SwitchStep&) const = default;
};
// The setpoint in the unit of its kind: Hz, %, s, none for the position.
struct SetpointStep {
  Amount value;
  bool operator==(const SetpointStep&) const = default;
};
// The value the drive is to report (the reply label's).
struct SelectStep {
  ValueName value;
  bool operator==(const SelectStep&) const = default;
};
struct WaitStep {
  std::chrono::milliseconds time;
  bool operator==(const WaitStep&) const = default;
};
// Waits until the value meets the condition; fails when `limit` passes first.
struct WaitUntilStep {
  ValueName value;
  Condition condition;
  std::chrono::milliseconds limit;
  bool operator==(const WaitUntilStep&) const = default;
};
// The value within [low, high] now or, with a span, for the whole span (its min and max).
struct CheckStep {
  ValueName value;
  Amount low;
  Amount high;
  std::chrono::milliseconds span{0};
  bool operator==(const CheckStep&) const = default;
};
struct NoteStep {
  std::string text;
  bool operator==(const NoteStep&) const = default;
};
struct Step;
struct RepeatStep {
  int count = 1;
  std::vector<Step> steps;
  bool operator==(const RepeatStep&) const;
};

struct Step {
  int line = 0;  // in the file, from 1
  std::variant<SwitchStep, SetpointStep, SelectStep, WaitStep, WaitUntilStep, CheckStep, NoteStep,
               RepeatStep>
      what;
  bool operator==(const Step&) const;
};

// Both defaulted out of their classes: clang 14 crashes on Step's defaulted inside it.
inline bool Step::operator==(const Step&) const = default;
inline bool RepeatStep::operator==(const RepeatStep&) const = default;

struct Sequence {
  std::vector<Step> steps;
  bool operator==(const Sequence&) const = default;
};

}  // namespace vfd
