// Feeds arbitrary bytes, as a sequence file no larger than the file reader takes, to the
// parser and lays out what it reads: no crash, no stack overflow, repeats no deeper than the
// bound, a plan within its size, each step's line within its own, and every text shown to the user
// printable UTF-8 (checked by the C library's own decoder). Input: the file's bytes.

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "services/sequence/sequence_parser.h"
#include "services/sequence/sequence_plan.h"
#include "services/sequence/shown_text.h"

namespace {

// Valid UTF-8 by iconv, and no control character but the tab.
bool Printable(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return false;
  }
  static const iconv_t decoder = iconv_open("UTF-32LE", "UTF-8");
  if (decoder == reinterpret_cast<iconv_t>(-1)) std::abort();
  iconv(decoder, nullptr, nullptr, nullptr, nullptr);
  std::string in(text);
  std::vector<char> out(4 * in.size() + 4);
  char* from = in.data();
  std::size_t fromLeft = in.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  return iconv(decoder, &from, &fromLeft, &to, &toLeft) != static_cast<std::size_t>(-1) &&
         fromLeft == 0;
}

// The deepest nesting of repeats, walked without recursion; aborts on a repeat of nothing.
std::size_t Depth(const vfd::Sequence& sequence) {
  std::size_t deepest = 0;
  std::vector<std::pair<const std::vector<vfd::Step>*, std::size_t>> open{{&sequence.steps, 0}};
  while (!open.empty()) {
    const auto [steps, depth] = open.back();
    open.pop_back();
    deepest = std::max(deepest, depth);
    for (const vfd::Step& step : *steps) {
      if (const auto* repeat = std::get_if<vfd::RepeatStep>(&step.what)) {
        if (repeat->steps.empty()) std::abort();
        open.emplace_back(&repeat->steps, depth + 1);
      }
    }
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > vfd::kMostSequenceFileBytes) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string shown = vfd::ShownText(text);
  if (!Printable(shown) || vfd::ShownText(shown) != shown) std::abort();

  const vfd::ParsedSequence parsed = vfd::ParseSequence(text);
  if (parsed.sequence.has_value() == parsed.error.has_value()) std::abort();
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (parsed.error) {
    const vfd::SequenceError& error = *parsed.error;
    if (error.line < 1 || error.line > lines || error.column < 1) std::abort();
    if (!Printable(vfd::SequenceErrorText("t.txt", error))) std::abort();
    return 0;
  }

  if (Depth(*parsed.sequence) > vfd::kMostNestedRepeats) std::abort();
  const auto plan = vfd::PlanSequence(*parsed.sequence, text);
  if (!plan) return 0;
  if (plan->size() > vfd::kMostPlannedSteps) std::abort();
  for (const vfd::PlannedStep& step : *plan) {
    if (step.step->line < 1 || step.step->line > lines || step.text.empty()) std::abort();
    if (!Printable(step.text)) std::abort();
    // Each shown character, a letter or a byte as \xNN, takes four bytes at most.
    if (step.text.size() > 4 * vfd::kMostStepCharacters) std::abort();
  }
  return 0;
}
