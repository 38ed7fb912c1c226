#pragma once
// Reads a test sequence: UTF-8 text, one step per line, '#' to the end of the line a comment.
// The keywords are Hungarian (with or without accents); the English ones are taken too.
//
//   be "Start Kapcsoló"              on 1            a box on; by its caption or number
//   ki "Start Kapcsoló"              off 1           a box off
//   impulzus Nyugtázás               pulse 7         on now, off by itself as its box does
//   alapjel 25 Hz                    setpoint 25 Hz  the setpoint in its kind's unit
//   érték Frekvencia                 value 0         the value the drive reports
//   vár 2 s                          wait 500 ms     a time
//   vár amíg Frekvencia >= 24,5 Hz legfeljebb 10 s   wait until ... max 10 s
//   ellenőriz Motoráram 0..5 A       check ... 0..5 A: now
//   ellenőriz Frekvencia 24..26 Hz végig 3 s         for 3 s: min and max over the span
//   megjegyzés A motor felpörgött    note ...        a line for the report
//   ismétel 3 ... vége               repeat 3 ... end
//
// A value of another drive: "cím 3 Frekvencia" (address 3). A name with blanks in quotes.
//
// Bounds, each refused with its line: repeats nest kMostNestedRepeats deep, a step's line
// holds kMostStepCharacters without its comment; the file reader takes kMostSequenceFileBytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "services/sequence/sequence.h"

namespace vfd {

// Larger than any sequence a person writes; a bigger file is the wrong file.
inline constexpr std::size_t kMostSequenceFileBytes = 1 << 20;
// Deeper than a test needs; the bound keeps what walks the steps within any thread's stack.
inline constexpr std::size_t kMostNestedRepeats = 16;
// Longer than any step or note a person writes, the comment aside.
inline constexpr std::size_t kMostStepCharacters = 500;

struct SequenceError {
  int line = 0;    // from 1
  int column = 0;  // in characters, from 1
  std::string message;
  bool operator==(const SequenceError&) const = default;
};

struct ParsedSequence {
  std::optional<Sequence> sequence;  // when the whole file read
  std::optional<SequenceError> error;
};

ParsedSequence ParseSequence(std::string_view text);

// A line without its comment and the blanks around it: the step as written.
std::string_view StepPart(std::string_view line);

// "teszt.txt:3:7: hiba: ..." as a user reads it.
std::string SequenceErrorText(std::string_view file, const SequenceError& error);

}  // namespace vfd
