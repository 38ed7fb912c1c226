/*
 * Flattens a sequence into a linear plan. Repeat steps are expanded recursively into their body
 * steps, once per pass. Each plain step is recorded with its pass number and the cleaned text of
 * its source line. StepLineText finds that line, drops a leading UTF-8 byte order mark, cuts a '#'
 * comment outside double quotes and trims blanks. The whole plan fails once it would grow past
 * kMostPlannedSteps.
 */
#include "sequence/sequence_plan.h"

#include <variant>

namespace vfd {
namespace {

// pass is 0 at top level; inside a repeat it is the 1-based iteration of the innermost repeat, so
// steps of a nested repeat carry their own count, not the outer one.
bool Unroll(const std::vector<Step>& steps, int pass, std::string_view fileText,
            std::vector<PlannedStep>& plan) {
  for (const Step& step : steps) {
    if (const auto* repeat = std::get_if<RepeatStep>(&step.what)) {
      for (int i = 1; i <= repeat->count; ++i) {
        if (!Unroll(repeat->steps, i, fileText, plan)) return false;
      }
      continue;
    }
    // Checked before every push, so the plan holds at most kMostPlannedSteps entries; one step
    // more makes the whole plan fail rather than be cut short.
    if (plan.size() == kMostPlannedSteps) return false;
    // Keeps a pointer to the step, so the plan is usable only while the sequence it came from
    // lives.
    plan.push_back({&step, pass, StepLineText(fileText, step.line)});
  }
  return true;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<std::vector<PlannedStep>> PlanSequence(const Sequence& sequence,
                                                     std::string_view fileText) {
  std::vector<PlannedStep> plan;
  if (!Unroll(sequence.steps, 0, fileText, plan)) return std::nullopt;
  return plan;
}

std::string StepLineText(std::string_view fileText, int line) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (fileText.starts_with(kByteOrderMark)) fileText.remove_prefix(kByteOrderMark.size());
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) {
    const std::size_t end = fileText.find('\n', start);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
  std::string_view text = fileText.substr(start);
  text = text.substr(0, text.find('\n'));
  // The comment starts at a '#' outside quotes.
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A quote only toggles the state, with no escapes; for say "a#b" # note the first '#' is kept
    // and the text becomes say "a#b".
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == '#' && !quoted) {
      text = text.substr(0, i);
      break;
    }
  }
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace vfd
