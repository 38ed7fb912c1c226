// A sequence laid out as it runs: repeats unrolled with their passes, each step named by its
// line as written, and a run too long to be meant refused.

#include "sequence/sequence_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sequence/sequence_parser.h"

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

TEST(SequencePlan, StepLineTextSkipsTheByteOrderMarkAndCarriageReturns) {
  EXPECT_EQ(StepLineText("\xEF\xBB\xBF  be 1 \r\nki 2\r\n", 1), "be 1");
  EXPECT_EQ(StepLineText("be 1\r\n\tki 2 # vége\r\n", 2), "ki 2");
  EXPECT_EQ(StepLineText("be 1\n", 5), "");
}

}  // namespace
}  // namespace vfd
