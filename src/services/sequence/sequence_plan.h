#pragma once
// A sequence laid out as it runs: every repeat unrolled into its passes, each step with its
// line as written, as the test window lists the steps and the report names them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/sequence/sequence.h"

namespace vfd {

struct PlannedStep {
  const Step* step = nullptr;  // into the sequence, which outlives the plan
  int pass = 0;                // of the innermost repeat around it, from 1; 0 outside any
  std::string text;            // its line without the comment and the blanks around, shown
};

// Unrolled, a sequence may not grow past this: a run that long is a slip of the finger.
inline constexpr std::size_t kMostPlannedSteps = 10000;

// The steps in the order they run; a repeat gives no step of its own. Nothing when the
// sequence unrolls to more than kMostPlannedSteps.
std::optional<std::vector<PlannedStep>> PlanSequence(const Sequence& sequence,
                                                     std::string_view fileText);

// Line `line` (from 1) of the text, without its comment and the blanks around it, as
// ShownText shows it.
std::string StepLineText(std::string_view fileText, int line);

}  // namespace vfd
