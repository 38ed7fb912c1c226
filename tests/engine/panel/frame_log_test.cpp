// The frame logs on the headless form: capped at their newest lines, the log rule unchanged.

#include "ui/form/frame_log.h"

#include <gtest/gtest.h>

#include <string>

#include "doubles/memory_form.h"

namespace vfd {
namespace {

TEST(FrameLog, AMemoStopsAtItsLimitWithTheNewestLastAndTheRuleStillHolds) {
  MemoryForm form;
  MemoryLines& memo = form.Memo2;
  for (int i = 0; i < kMemoMaxLines + 3; ++i) AddLogLine(memo, std::to_string(i));
  ASSERT_EQ(memo.Count(), kMemoMaxLines);
  EXPECT_EQ(memo.Strings(0), "3");
  const std::string newest = std::to_string(kMemoMaxLines + 2);
  EXPECT_EQ(memo.Strings(kMemoMaxLines - 1), newest);

  AddLogLine(memo, newest);  // equal to the last line: not added
  EXPECT_EQ(memo.Strings(0), "3");
  AddLogLine(memo, "next");
  EXPECT_EQ(memo.Count(), kMemoMaxLines);
  EXPECT_EQ(memo.Strings(0), "4");
  EXPECT_EQ(memo.Strings(kMemoMaxLines - 1), "next");
}

}  // namespace
}  // namespace vfd
