// A sequence laid out as it runs: repeats unrolled with their passes, each step named by its
// line as written, and a run too long to be meant refused.

#include "services/sequence/sequence_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/sequence/sequence_parser.h"

namespace vfd {
namespace {

Sequence Parsed(const std::string& text) {
  ParsedSequence parsed = ParseSequence(text);
  EXPECT_TRUE(parsed.sequence.has_value())
      << (parsed.error ? SequenceErrorText("t", *parsed.error) : "");
  return parsed.sequence.value_or(Sequence{});
}

TEST(SequencePlan, RepeatsUnrollIntoPassesInFileOrder) {
  const std::string text =
      "be 1   # indul\n"
      "ismétel 2\n"
      "  vár 1 s\n"
      "  ismétel 2\n"
      "    megjegyzés \"# nem megjegyzés\"\n"
      "  vége\n"
      "vége\n"
      "ki 1\n";
  const Sequence sequence = Parsed(text);
  const auto plan = PlanSequence(sequence, text);
  ASSERT_TRUE(plan.has_value());
  struct Row {
    int line;
    int pass;
    std::string text;
  };
  const std::vector<Row> expected{
      {1, 0, "be 1"},
      {3, 1, "vár 1 s"},
      {5, 1, "megjegyzés \"# nem megjegyzés\""},
      {5, 2, "megjegyzés \"# nem megjegyzés\""},
      {3, 2, "vár 1 s"},
      {5, 1, "megjegyzés \"# nem megjegyzés\""},
      {5, 2, "megjegyzés \"# nem megjegyzés\""},
      {8, 0, "ki 1"},
  };
  ASSERT_EQ(plan->size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*plan)[i].step->line, expected[i].line);
    EXPECT_EQ((*plan)[i].pass, expected[i].pass);
    EXPECT_EQ((*plan)[i].text, expected[i].text);
  }
}

TEST(SequencePlan, ARunLongerThanTheBoundIsRefused) {
  const std::string fits = "ismétel 10000\nvár 1 ms\nvége\n";
  EXPECT_TRUE(PlanSequence(Parsed(fits), fits).has_value());
  const std::string nested = "ismétel 1000\nismétel 1000\nvár 1 ms\nvége\nvége\n";
  EXPECT_FALSE(PlanSequence(Parsed(nested), nested).has_value());
}

// Hand-made steps nested `depth` deep around one step, and taken apart without the recursion
// their destructor would go into.
class DeepSequence {
 public:
  DeepSequence(std::size_t depth, int passes) {
    std::vector<Step>* steps = &sequence_.steps;
    for (std::size_t i = 0; i < depth; ++i) {
      steps->push_back(Step{1, RepeatStep{passes, {}}});
      steps = &std::get<RepeatStep>(steps->back().what).steps;
    }
    steps->push_back(Step{2, WaitStep{}});
  }
  ~DeepSequence() {
    std::vector<Step> steps = std::move(sequence_.steps);
    while (!steps.empty()) {
      auto* repeat = std::get_if<RepeatStep>(&steps.back().what);
      if (repeat == nullptr) break;
      std::vector<Step> inner = std::move(repeat->steps);
      steps = std::move(inner);
    }
  }
  const Sequence& sequence() const { return sequence_; }

 private:
  Sequence sequence_;
};

// The plan walks the steps with a stack of its own: a depth that would overflow any thread's
// stack by recursion lays out as any other.
TEST(SequencePlan, UnrollsWithoutRecursion) {
  const DeepSequence deep(1000000, 1);
  const auto plan = PlanSequence(deep.sequence(), "ismétel 1\n  vár 0 ms\n");
  ASSERT_TRUE(plan.has_value());
  ASSERT_EQ(plan->size(), 1u);
  EXPECT_EQ((*plan)[0].text, "vár 0 ms");
  EXPECT_EQ((*plan)[0].pass, 1);
}

// Repeats around nothing take one pass each: 100000 to the power of 3 passes would not end.
TEST(SequencePlan, ARepeatOfNothingCostsOnePass) {
  Sequence sequence;
  sequence.steps.push_back(Step{1, RepeatStep{100000, {}}});
  auto* middle = &std::get<RepeatStep>(sequence.steps[0].what).steps;
  middle->push_back(Step{2, RepeatStep{100000, {}}});
  std::get<RepeatStep>(middle->back().what).steps.push_back(Step{3, RepeatStep{100000, {}}});
  sequence.steps.push_back(Step{4, WaitStep{}});
  const auto plan = PlanSequence(sequence, "");
  ASSERT_TRUE(plan.has_value());
  ASSERT_EQ(plan->size(), 1u);
  EXPECT_EQ((*plan)[0].step, &sequence.steps[1]);
}

TEST(SequencePlan, StepLineTextSkipsTheByteOrderMarkAndCarriageReturns) {
  EXPECT_EQ(StepLineText("\xEF\xBB\xBF  be 1 \r\nki 2\r\n", 1), "be 1");
  EXPECT_EQ(StepLineText("be 1\r\n\tki 2 # vége\r\n", 2), "ki 2");
  EXPECT_EQ(StepLineText("be 1\n", 5), "");
}

// The line as written, whole: a NUL does not cut it, a Latin-2 byte is not passed on raw.
TEST(SequencePlan, StepLineTextShowsEveryByteOfTheLine) {
  using namespace std::string_literals;
  const std::string text = "megjegyzés A\0B felp\xF6rg\xF6tt # \0\n"s;
  EXPECT_EQ(StepLineText(text, 1), "megjegyzés A\\x00B felp\\xF6rg\\xF6tt");
  const auto plan = PlanSequence(Parsed(text), text);
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(plan->at(0).text, "megjegyzés A\\x00B felp\\xF6rg\\xF6tt");
}

}  // namespace
}  // namespace vfd
