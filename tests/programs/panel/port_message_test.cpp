// The real open-failure message: a warning owned by no window and modal to none. While it
// waits for OK the main window takes input and no tick starts; closing the main window
// ends the program with the message gone.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "programs/panel/port_message_box.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"
#include "ui/window/when_shown.h"

namespace vfd {
namespace {

QMessageBox* ShownMessage() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// Runs `step` once the message is shown and the timer has expired a few times meanwhile.
void WhenMessageShown(const int& expiries, std::function<void(QMessageBox&)> step) {
  testing::WhenShown(
      [&expiries]() -> QWidget* {
        QMessageBox* box = ShownMessage();
        return expiries >= 3 ? box : nullptr;
      },
      [step = std::move(step)](QWidget& box) { step(static_cast<QMessageBox&>(box)); });
}

// What the code under test writes to standard error meanwhile.
class StandardError {
 public:
  StandardError() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~StandardError() {
    Restore();
    std::fclose(file_);
  }
  std::string Text() {
    Restore();
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_;
};

class OpenFailureMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApplication();
    form_ = std::make_unique<TForm1>(FormOptions{"/nonexistent/port", "."}, ShowPortMessage);
    QObject::connect(form_->Timer1, &QTimer::timeout, [this] { ++expiries_; });
    // Held until the test waits for the message: a tick started meanwhile (while the
    // window is being exposed) would show a message nobody answers.
    form_->Timer1->stop();
  }

  void StartTicking() { form_->Timer1->start(1); }

  int expiries_ = 0;
  std::unique_ptr<TForm1> form_;
};

TEST_F(OpenFailureMessage, WarningOwnedByNoWindowLeavesTheWindowUsableAndStartsNoTick) {
  StandardError standardError;
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  QCheckBox* stop = form_->CheckBoxN(8);
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  bool owned = true;
  bool modal = true;
  bool clickTaken = false;
  WhenMessageShown(expiries_, [&](QMessageBox& box) {
    title = box.windowTitle();
    text = box.text();
    icon = box.icon();
    buttons = box.standardButtons();
    owned = box.parentWidget() != nullptr;
    modal = QGuiApplication::modalWindow() != nullptr;
    // Through the window system, where a modal message would hold the click back.
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                      stop->mapTo(form_.get(), QPoint(6, stop->height() / 2)));
    clickTaken = stop->isChecked();
    box.button(QMessageBox::Ok)->click();
  });
  StartTicking();
  form_->Logic().Timer1Timer();
  form_->Timer1->stop();

  // Standard error names the device and the cause in words (the toolkit may add its own).
  const std::string written = standardError.Text();
  EXPECT_EQ(written.substr(0, written.find('\n') + 1),
            QCoreApplication::applicationName().toStdString() +
                ": /nonexistent/port: " + std::string(CauseText(OpenCause::kNoSuchDevice)) + "\n");
  EXPECT_EQ(title, "Error");
  EXPECT_EQ(text, "ERROR_FILE_NOT_FOUND");
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_FALSE(owned);
  EXPECT_FALSE(modal);
  EXPECT_TRUE(clickTaken);
  EXPECT_GE(expiries_, 3);
  EXPECT_EQ(form_->Logic().State().tickCounter, 1u);  // the expiries started no tick
  EXPECT_TRUE(form_->Memo1->toPlainText().isEmpty());
  EXPECT_EQ(ShownMessage(), nullptr);

  form_->Logic().Timer1Timer();  // the first tick after OK sends what changed meanwhile
  EXPECT_EQ(form_->Memo1->toPlainText().toStdString(),
            "02 30 34 35 34 30 31 30 32 34 38 3F 3E 03 \n");
}

TEST_F(OpenFailureMessage, ClosingTheWindowMeanwhileEndsTheProgramWithTheMessageGone) {
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  WhenMessageShown(expiries_, [&](QMessageBox&) { form_->close(); });
  StartTicking();
  QTimer::singleShot(0, [this] { form_->Logic().Timer1Timer(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(ShownMessage(), nullptr);
  EXPECT_FALSE(form_->isVisible());
}

}  // namespace
}  // namespace vfd
