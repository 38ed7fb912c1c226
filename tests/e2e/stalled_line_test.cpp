// The real window (headless Qt widgets, real timer) on a line whose drive has stopped reading:
// the line takes no more bytes, so every write runs into its limit. The window must go on
// ticking, take clicks and close as usual; when the drive reads again, the polling goes on
// with one frame a tick and nothing held back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "engine/panel/run_commands.h"
#include "services/core_loop/qt_text.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"
#include "ui/window/when_shown.h"
#include "util/frames.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

constexpr int kInterval = 10;     // ms: far below what a stalled write costs
constexpr int kPatience = 15000;  // ms: for what a loaded machine takes to get there

class StalledLine : public ::testing::Test {
 protected:
  // Between two ticks, once the port is open, the line fills up: every later write stalls.
  void SetUp() override {
    testing::TestApplication();
    form_ = std::make_unique<TForm1>(
        FormOptions{pty_.path(), ","},
        [this](const OpenFailure& failure) { messages_.emplace_back(failure.text); });
    form_->show();
    form_->Edit1->setText(QString::number(kInterval));
    form_->CheckBoxN(35)->setChecked(true);
    ASSERT_TRUE(WaitForTicks(3));
    ASSERT_TRUE(messages_.empty());
    form_->Timer1->stop();
    // Every tick but the first (which opens the port) sent an idle poll.
    sentBefore_ = (Ticks() - 1) * kIdlePoll.size();
    filler_ = pty_.FillTowardsDrive();
    ASSERT_GT(filler_, 0u);
    form_->Timer1->start();
  }

  std::uint32_t Ticks() const { return form_->Logic().State().tickCounter; }

  bool WaitForTicks(std::uint32_t more) {
    const std::uint32_t target = Ticks() + more;
    return QTest::qWaitFor([&] { return Ticks() >= target; }, kPatience);
  }

  // As the window system delivers a click: queued behind whatever the window is busy with.
  static void PostClick(QWidget* widget, QPoint at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QCoreApplication::postEvent(
          widget, new QMouseEvent(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                  Qt::NoModifier));
    }
  }

  const testing::Bytes kIdlePoll = testing::RequestBytes(1, 2, 0, 0, 0);
  testing::PtyPair pty_;
  std::size_t sentBefore_ = 0;  // bytes of the polls that went out before the line filled
  std::size_t filler_ = 0;
  std::unique_ptr<TForm1> form_;
  std::vector<std::string> messages_;
};

TEST_F(StalledLine, WindowGoesOnTickingTakesClicksAndCloses) {
  ASSERT_TRUE(WaitForTicks(5));

  // A click lands between two stalled ticks, and the next tick sends (tries to) its command.
  QCheckBox* start = form_->CheckBoxN(1);
  const QString logBefore = form_->Memo1->toPlainText();
  PostClick(start, QPoint(6, start->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return start->isChecked(); }, kPatience))
      << "the click was never taken";
  EXPECT_TRUE(QTest::qWaitFor([&] { return form_->Memo1->toPlainText() != logBefore; }, kPatience))
      << "no tick after the click";

  // The operator closes the window; the request waits its turn between two ticks. The drive
  // is commanded to run, so the window asks; the answer leaves it as it is.
  testing::WhenShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                     [](QWidget& widget) {
                       for (QAbstractButton* button : static_cast<QMessageBox&>(widget).buttons()) {
                         if (button->text() == QtText(kExitWithoutStopChoice)) button->click();
                       }
                     });
  QMetaObject::invokeMethod(form_.get(), &QWidget::close, Qt::QueuedConnection);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->isVisible(); }, kPatience))
      << "the window did not close";
  form_.reset();  // the destroy handler purges the port, which must not hang either
  EXPECT_TRUE(messages_.empty());
}

TEST_F(StalledLine, DriveReadingAgainGetsOneFrameATickAndNothingHeldBack) {
  ASSERT_TRUE(WaitForTicks(5));
  form_->Timer1->stop();
  // The drive reads again: what filled the line; no stalled tick's frame comes later.
  const std::vector<std::uint8_t> backlog =
      pty_.Receive(sentBefore_ + filler_, std::chrono::seconds(10));
  ASSERT_EQ(backlog.size(), sentBefore_ + filler_);

  const std::uint32_t resumed = Ticks();
  form_->Timer1->start();
  ASSERT_TRUE(WaitForTicks(10));
  form_->Timer1->stop();
  const std::uint32_t ticks = Ticks() - resumed;

  const std::vector<std::uint8_t> received =
      pty_.Receive(ticks * kIdlePoll.size(), std::chrono::seconds(10));
  std::vector<std::uint8_t> expected;
  for (std::uint32_t tick = 0; tick < ticks; ++tick) {
    expected.insert(expected.end(), kIdlePoll.begin(), kIdlePoll.end());
  }
  EXPECT_EQ(received, expected) << ticks << " ticks after the drive read again";
  EXPECT_TRUE(pty_.ReceiveAvailable().empty());
  EXPECT_TRUE(messages_.empty());
}

// A box switched while the line takes nothing: the change is still to be sent, and goes out
// as the first frame once the drive reads again.
TEST_F(StalledLine, ChangeTheLineDidNotTakeGoesOutWhenItMovesAgain) {
  ASSERT_TRUE(WaitForTicks(5));
  form_->CheckBoxN(1)->setChecked(true);  // "Start Kapcsoló"
  ASSERT_TRUE(WaitForTicks(3));           // each of them tried and did not get it out
  form_->Timer1->stop();
  const std::vector<std::uint8_t> backlog =
      pty_.Receive(sentBefore_ + filler_, std::chrono::seconds(10));
  ASSERT_EQ(backlog.size(), sentBefore_ + filler_);
  EXPECT_TRUE(pty_.ReceiveAvailable().empty()) << "a stalled tick's frame came out after all";

  form_->Timer1->start();
  ASSERT_TRUE(WaitForTicks(2));
  form_->Timer1->stop();
  const testing::Bytes startOn = testing::RequestBytes(1, 2, kDigitalCommand, 1, 1);
  EXPECT_EQ(pty_.Receive(startOn.size() + kIdlePoll.size(), std::chrono::seconds(10)), [&] {
    testing::Bytes both = startOn;
    both.insert(both.end(), kIdlePoll.begin(), kIdlePoll.end());
    return both;
  }());
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace vfd
