// The operator types a setpoint over the setpoint label; the drive at the far end of a
// pseudo-terminal sees it at the next tick, or sees nothing when the text was refused.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <vector>

#include "core/protocol/request_frame.h"
#include "form_fixture.h"
#include "util/frames.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

using testing::TestForm;

// pty_ is declared before form_ because form_'s initializer reads pty_.path().
class SetpointInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.form.get()));
    Tick();  // opens the port, selects "Vezérlés alapjel [0,1Hz]"
    ASSERT_TRUE(form_.messages.empty());
  }

  // Calling the timer handler directly runs one tick without waiting for the form's timer.
  void Tick() { form_->Logic().Timer1Timer(); }
  std::vector<std::uint8_t> TickAndReceive(std::size_t count) {
    Tick();
    // Reads exactly count bytes, the length of the frame that tick should send.
    return pty_.Receive(count);
  }

  QLineEdit* Input() { return form_->findChild<QLineEdit*>("SetpointInput"); }

  void Type(const char* text) {
    ASSERT_NE(Input(), nullptr);
    ASSERT_TRUE(Input()->isVisible());
    Input()->selectAll();
    // Return commits the text; callers then check whether the input closed.
    QTest::keyClicks(Input(), text);
    QTest::keyClick(Input(), Qt::Key_Return);
  }

  testing::PtyPair pty_;
  TestForm form_{pty_.path(), ","};
};

TEST_F(SetpointInputTest, DoubleClickOpensTheValueAndATypedOneGoesOutAtTheNextTick) {
  // The track bar counts hundredths of a hertz, so 1230 shows as "12,3".
  form_->TrackBar1->setValue(1230);
  // This drains the frame of the tick that saw 1230, so the next read holds only the typed value's
  // frame.
  TickAndReceive(18);
  QTest::mouseDClick(form_->Label1, Qt::LeftButton);
  ASSERT_TRUE(Input()->isVisible());
  EXPECT_EQ(Input()->text(), "12,3");

  Type("50");
  EXPECT_FALSE(Input()->isVisible());
  EXPECT_EQ(form_->TrackBar1->value(), 5000);
  // 50 Hz is 5000 on the bar and is sent as 500, in the tenths of a hertz the selected parameter
  // uses.
  EXPECT_EQ(TickAndReceive(18), testing::RequestBytes(1, 2, kAnalogSetpoint, 1, 500));
  EXPECT_EQ(form_->Label1->text(), "50,0Hz");
}

TEST_F(SetpointInputTest, KeyOpensItAndBothSeparatorsAreTaken) {
  // Both a comma and a period are read as the decimal separator: "33.3" becomes 3330.
  for (const auto& [text, position] : {std::pair{"12,5", 1250}, std::pair{"33.3", 3330}}) {
    QTest::keySequence(form_.form.get(), QKeySequence(Qt::Key_F2));
    Type(text);
    EXPECT_EQ(form_->TrackBar1->value(), position) << text;
  }
}

TEST_F(SetpointInputTest, RefusedTextSaysWhyAndSendsNothing) {
  // "150" exceeds the 100 Hz limit and "sok" is no number; each leaves the input open with the
  // allowed range in its tooltip and the bar unchanged.
  for (const char* text : {"150", "sok"}) {
    QTest::mouseDClick(form_->Label1, Qt::LeftButton);
    Type(text);
    EXPECT_TRUE(Input()->isVisible()) << text;
    EXPECT_TRUE(Input()->toolTip().contains("Megadható: 0,0 – 100,0 Hz")) << text;
    EXPECT_EQ(form_->TrackBar1->value(), 0);
    QTest::keyClick(Input(), Qt::Key_Escape);
    EXPECT_FALSE(Input()->isVisible());
    // After Escape the next tick sends only the 14-byte digital command, with no setpoint frame.
    EXPECT_EQ(TickAndReceive(14), testing::RequestBytes(1, 2, kDigitalCommand, 0, 0)) << text;
  }
}

}  // namespace
}  // namespace vfd
