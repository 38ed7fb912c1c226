#include "services/sequence/sequence_plan.h"

#include <variant>

#include "services/sequence/sequence_parser.h"
#include "services/sequence/shown_text.h"

namespace vfd {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The file's lines, the first at index 0.
std::vector<std::string_view> Lines(std::string_view fileText) {
  if (fileText.starts_with(kByteOrderMark)) fileText.remove_prefix(kByteOrderMark.size());
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = fileText.find('\n');
    lines.push_back(fileText.substr(0, end));
    if (end == std::string_view::npos) return lines;
    fileText.remove_prefix(end + 1);
  }
}

std::string ShownLine(const std::vector<std::string_view>& lines, int line) {
  if (line < 1 || static_cast<std::size_t>(line) > lines.size()) return {};
  return ShownText(StepPart(lines[static_cast<std::size_t>(line - 1)]));
}

// A list of steps being walked: which pass of how many, and the next step in it.
struct Level {
  const std::vector<Step>* steps;
  int pass;
  int passes;
  std::size_t next = 0;
  std::size_t planned = 0;  // the plan's size when the pass began
};

}  // namespace

std::optional<std::vector<PlannedStep>> PlanSequence(const Sequence& sequence,
                                                     std::string_view fileText) {
  const std::vector<std::string_view> lines = Lines(fileText);
  std::vector<PlannedStep> plan;
  // Walked with a stack of its own, not by recursion: the file decides how deep it goes.
  std::vector<Level> levels{{&sequence.steps, 0, 0}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next == level.steps->size()) {
      // A pass that gave no step is what every pass gives.
      if (level.pass < level.passes && plan.size() > level.planned) {
        ++level.pass;
        level.next = 0;
        level.planned = plan.size();
      } else {
        levels.pop_back();
      }
      continue;
    }
    const Step& step = (*level.steps)[level.next++];
    if (const auto* repeat = std::get_if<RepeatStep>(&step.what)) {
      levels.push_back({&repeat->steps, 1, repeat->count, 0, plan.size()});
      continue;
    }
    if (plan.size() == kMostPlannedSteps) return std::nullopt;
    plan.push_back({&step, level.pass, ShownLine(lines, step.line)});
  }
  return plan;
}

std::string StepLineText(std::string_view fileText, int line) {
  return ShownLine(Lines(fileText), line);
}

}  // namespace vfd
