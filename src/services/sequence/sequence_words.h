#pragma once
// The sequence file's keywords: Hungarian, with and without accents, and English.

#include <optional>
#include <string_view>

#include "services/sequence/sequence.h"

namespace vfd {

inline constexpr int kSequenceBoxCount = 34;

enum class Word {
  kNone,  // no keyword: a name or a unit
  kOn,
  kOff,
  kPulse,
  kSetpoint,
  kValue,
  kWait,
  kUntil,
  kAtMost,
  kCheck,
  kThroughout,
  kNote,
  kRepeat,
  kEnd,
  kAddress,
};

// The keyword a word is (ASCII letters in any case); kNone when none.
Word WordOf(std::string_view text);
// The keyword as a message names it: its Hungarian form.
std::string_view WordText(Word word);

// Milliseconds in one of a duration's unit (ms, s, perc/min); none for another word.
std::optional<double> DurationScale(std::string_view unit);

std::optional<Condition::Op> OperatorOf(std::string_view text);

}  // namespace vfd
