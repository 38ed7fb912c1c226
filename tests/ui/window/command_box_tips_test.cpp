// The command boxes' tool tips follow the interval that the operator applies.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "engine/panel/form_description.h"
#include "form_fixture.h"

namespace vfd {
namespace {

// Built with "," as the separator, so the pulse times are printed with a decimal comma. At the
// starting 100 ms interval, box 8's 20 ticks last 2,0 s and box 4's 5 ticks last 0,5 s.
TEST(CommandBoxTips, PulseTimesFollowTheAppliedInterval) {
  testing::TestForm form("/nonexistent/port", ",");
  EXPECT_TRUE(form->CheckBoxN(8)->toolTip().contains("20 ütem, most 2,0 s"));
  EXPECT_TRUE(form->CheckBoxN(4)->toolTip().contains("5 ütem, most 0,5 s"));
  EXPECT_TRUE(form->CheckBoxN(1)->toolTip().contains("Tartott"));

  // Typing 250 alone changes nothing. Checking the apply box puts 250 ms in force, so 20 × 250 ms
  // gives 5,0 s and 5 × 250 ms gives 1,25 s.
  form->Edit1->setText("250");
  form->CheckBoxN(kIntervalApplyBox)->setChecked(true);
  EXPECT_TRUE(form->CheckBoxN(8)->toolTip().contains("20 ütem, most 5,0 s"));
  EXPECT_TRUE(form->CheckBoxN(4)->toolTip().contains("5 ütem, most 1,25 s"));
}

}  // namespace
}  // namespace vfd
