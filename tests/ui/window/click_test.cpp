// The operator clicks the real window at the form's coordinates and the drive, at the
// far end of a pseudo-terminal, sees the frames.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <array>
#include <vector>

#include "form_fixture.h"
#include "ui/widgets/qt_controls.h"
#include "util/frames.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

using testing::TestForm;

// Address 1, "frekvencia".
std::vector<std::uint8_t> Request(std::int32_t kind, std::int32_t number, std::uint32_t value) {
  return testing::RequestBytes(1, 2, kind, number, value);
}

class ClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.form.get()));
    form_->Timer1->stop();
    Tick();  // the first tick opens the pseudo-terminal and sends nothing
    ASSERT_TRUE(form_.messages.empty());
    ASSERT_TRUE(pty_.ReceiveAvailable().empty());
  }

  void Tick() { form_->Logic().Timer1Timer(); }

  std::vector<std::uint8_t> TickAndReceive() {
    Tick();
    return pty_.Receive(14);
  }

  // A left click at a point given in the window's own coordinates.
  void ClickAt(QPoint point) {
    QWidget* target = form_->childAt(point);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(form_.form.get(), point));
  }

  testing::PtyPair pty_;
  TestForm form_{pty_.path()};
};

TEST_F(ClickTest, StopGoesOnAtTheNextTickAndOffTwentyTicksLater) {
  const auto idle = Request(kDigitalCommand, 0, 0);
  const auto stopOn = Request(kDigitalCommand, 8, 1);
  const auto stopOff = Request(kDigitalCommand, 8, 0);
  ASSERT_EQ(stopOn.size(), 14u);
  EXPECT_EQ(TickAndReceive(), idle);

  // "Stop" is CheckBox8: GroupBox3 at 16, 8 holds it at 16, 192; its indicator is at the
  // left end of the box.
  ClickAt(QPoint(16 + 16 + 6, 8 + 192 + 8));
  QCheckBox* stop = form_->CheckBoxN(8);
  ASSERT_TRUE(stop->isChecked());

  EXPECT_EQ(TickAndReceive(), stopOn);
  for (int tick = 1; tick < 20; ++tick) {
    EXPECT_TRUE(stop->isChecked() || tick == 19) << tick;
    EXPECT_EQ(TickAndReceive(), idle) << tick;
  }
  EXPECT_FALSE(stop->isChecked());  // released at the end of the twentieth tick
  EXPECT_EQ(TickAndReceive(), stopOff);
  EXPECT_EQ(TickAndReceive(), idle);

  // The sent-frames log holds each line once where it differs from the one before.
  QtLines memo1(*form_->Memo1, kMemoMaxLines);
  EXPECT_EQ(memo1.Count(), 5);
}

TEST_F(ClickTest, SliderAndKindPickedByTheOperatorGoOutAsASetpoint) {
  Tick();
  pty_.ReceiveAvailable();
  form_->TrackBar1->setFocus();
  QTest::keyClick(form_->TrackBar1, Qt::Key_Right);     // arrow keys move it by 1
  QTest::keyClick(form_->TrackBar1, Qt::Key_PageDown);  // page keys by 2
  EXPECT_EQ(form_->TrackBar1->value(), 3);
  // A click on the track right of the handle pages by 2 too (it does not jump there).
  ClickAt(QPoint(392 + 16 + 150, 104 + 48 + 12));
  EXPECT_EQ(form_->TrackBar1->value(), 5);
  Tick();
  const std::vector<std::uint8_t> sent = pty_.Receive(18);
  EXPECT_EQ(sent, Request(kAnalogSetpoint, 1, 0));  // 5 * 1000 / 10000 = 0 tenths of a hertz

  form_->ComboBox2->setFocus();
  QTest::keyClick(form_->ComboBox2, Qt::Key_Down);
  QTest::keyClick(form_->ComboBox2, Qt::Key_Down);
  ASSERT_EQ(form_->ComboBox2->currentText(), QString::fromUtf8("32 bites pozíció alapjel"));
  Tick();
  const std::int32_t position = (5 - 5000) * 4096 / 1000;
  EXPECT_EQ(pty_.Receive(22), Request(kAnalogSetpoint, 3, static_cast<std::uint32_t>(position)));
  EXPECT_EQ(form_->Label1->text(), "-20459");
}

// The keys move the slider as a horizontal track bar's do: Left, Up and Page Up towards 0,
// Right, Down and Page Down towards 10000, one step or a page of 2.
TEST(SliderKeys, MoveThePositionTheTrackBarsWay) {
  testing::TestForm form;
  QSlider* slider = form->TrackBar1;
  slider->setValue(5000);
  struct Row {
    Qt::Key key;
    int position;
  } rows[] = {
      {Qt::Key_Left, 4999},     {Qt::Key_Up, 4998},        {Qt::Key_Right, 4999},
      {Qt::Key_Down, 5000},     {Qt::Key_PageUp, 4998},    {Qt::Key_PageDown, 5000},
      {Qt::Key_PageDown, 5002}, {Qt::Key_Home, 0},         {Qt::Key_Up, 0},
      {Qt::Key_End, 10000},     {Qt::Key_PageDown, 10000},
  };
  for (const Row& row : rows) {
    QTest::keyClick(slider, row.key);
    EXPECT_EQ(slider->value(), row.position) << QKeySequence(row.key).toString().toStdString();
  }
}

}  // namespace
}  // namespace vfd
