// The main window on real widgets: start-up state, the drive type switch and the poll
// interval rules as the operator meets them, the open-failure message, shutdown.

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "form_fixture.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

using testing::TestForm;

// Turns a UTF-8 literal into a QString, so accented texts compare equal to what the widgets hold.
QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

TEST(FormStartUp, ControlsHoldTheirStartingValues) {
  testing::TestApplication();
  std::vector<std::string> messages;
  // Built directly rather than through TestForm, so Timer1 runs as the constructor left it; the
  // test checks it and then stops it before any tick can open COM1.
  TForm1 form(FormOptions{"COM1", "."},
              [&](const OpenFailure& failure) { messages.emplace_back(failure.text); });
  EXPECT_TRUE(form.Timer1->isActive());
  EXPECT_EQ(form.Timer1->interval(), 100);
  EXPECT_EQ(form.Timer1->timerType(), Qt::PreciseTimer);
  form.Timer1->stop();

  // The starting type NBE/NBK/NBT lists 28 parameters, with "frekvencia" at index 2.
  EXPECT_EQ(form.ComboBox1->count(), 28);
  EXPECT_EQ(form.ComboBox1->currentText(), "frekvencia");
  EXPECT_EQ(form.ComboBox1->currentIndex(), 2);
  EXPECT_TRUE(form.CheckBoxN(18)->isVisibleTo(&form));
  EXPECT_TRUE(form.CheckBoxN(26)->isVisibleTo(&form));
  EXPECT_EQ(form.Logic().State().rzaNumbering, 0);
  EXPECT_EQ(form.Edit1->text(), "100");
  // Box 35 is the apply box; it starts checked because the shown 100 is already the interval in
  // force.
  EXPECT_TRUE(form.CheckBoxN(35)->isChecked());

  const char* panels[] = {"COM1", "TX: 0", "RX: 0", "TX-RX: 0", "Nem jött még semmi!"};
  ASSERT_EQ(form.statusPanels.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(form.statusPanels[i]->text(), Text(panels[i]));

  EXPECT_EQ(form.ComboBox2->currentText(), "ComboBox2");
  EXPECT_EQ(form.ComboBox2->count(), 4);
  EXPECT_EQ(form.ComboBox3->currentText(), "ComboBox3");
  EXPECT_EQ(form.ComboBox3->count(), 16);
  EXPECT_EQ(form.ComboBox3->itemText(15), "16");
  EXPECT_EQ(form.ComboBox4->currentText(), "NBE/NBK/NBT");
  EXPECT_EQ(form.TrackBar1->value(), 0);
  EXPECT_EQ(form.Label1->text(), "0");
  EXPECT_EQ(form.Label2->text(), "0");
  EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
  EXPECT_TRUE(form.Memo2->toPlainText().isEmpty());
  // Every box except the apply box starts unchecked.
  for (int n = 1; n <= 36; ++n) {
    if (n != 35) {
      EXPECT_FALSE(form.CheckBoxN(n)->isChecked()) << n;
    }
  }
  EXPECT_TRUE(messages.empty());  // nothing opened before the first tick
}

// The pty gives a port that really opens, so the first tick puts up no message. The "," separator
// shows in Label1's "0,0Hz".
TEST(FormStartUp, FirstTickSelectsTheStartingItemsWithTheLocaleSeparator) {
  testing::PtyPair pty;
  TestForm form(pty.path(), ",");
  form->Logic().Timer1Timer();
  EXPECT_TRUE(form.messages.empty());
  EXPECT_EQ(form->ComboBox2->currentText(), Text("Vezérlés alapjel [0,1Hz]"));
  EXPECT_EQ(form->ComboBox3->currentText(), "1");
  EXPECT_EQ(form->Label1->text(), "0,0Hz");
  EXPECT_EQ(form->statusPanels[0]->text(), QString::fromStdString(pty.path()));
}

class DriveTypeSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Showing the window and waiting for it to be exposed makes isVisible meaningful and lets key
    // and mouse events reach the widgets.
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.form.get()));
    form_->Timer1->stop();
  }

  // On the focused drive type box, Up moves from "NBE/NBK/NBT" to "RZA" and Down moves back.
  void PickDriveType(Qt::Key key) {
    form_->ComboBox4->setFocus();
    QTest::keyClick(form_->ComboBox4, key);
  }

  TestForm form_;
};

TEST_F(DriveTypeSwitch, PickingRzaAndBackRefillsTheParametersAndTheBoxes) {
  QCheckBox* analogSwap = form_->CheckBoxN(18);
  QCheckBox* ifaZero = form_->CheckBoxN(26);
  // A click near the box's left end toggles it, so box 26 is checked before it gets hidden.
  QTest::mouseClick(ifaZero, Qt::LeftButton, {}, QPoint(6, 8));
  ASSERT_TRUE(ifaZero->isChecked());
  form_->ComboBox1->setFocus();
  // Moves the parameter from index 2 to 3, so the switch is seen resetting it to "frekvencia".
  QTest::keyClick(form_->ComboBox1, Qt::Key_Down);  // a parameter picked before the switch
  ASSERT_EQ(form_->ComboBox1->currentIndex(), 3);

  PickDriveType(Qt::Key_Up);
  EXPECT_EQ(form_->ComboBox4->currentText(), "RZA");
  // RZA lists 25 parameters and hides boxes 18 and 26. Box 26 keeps its check while hidden and
  // shows it again after the switch back.
  EXPECT_EQ(form_->ComboBox1->count(), 25);
  EXPECT_EQ(form_->ComboBox1->currentText(), "frekvencia");
  EXPECT_FALSE(analogSwap->isVisible());
  EXPECT_FALSE(ifaZero->isVisible());
  EXPECT_TRUE(ifaZero->isChecked());
  EXPECT_EQ(form_->Logic().State().rzaNumbering, 1);

  PickDriveType(Qt::Key_Down);
  EXPECT_EQ(form_->ComboBox4->currentText(), "NBE/NBK/NBT");
  EXPECT_EQ(form_->ComboBox1->count(), 28);
  EXPECT_EQ(form_->ComboBox1->currentText(), "frekvencia");
  EXPECT_TRUE(analogSwap->isVisible());
  EXPECT_TRUE(ifaZero->isVisible());
  EXPECT_TRUE(ifaZero->isChecked());
  EXPECT_EQ(form_->Logic().State().rzaNumbering, 0);
}

TEST_F(DriveTypeSwitch, TypedTypeCountsOnlyWhenItNamesOne) {
  form_->activateWindow();
  form_->ComboBox4->setFocus();
  // Focus reaches the drop-down's line edit only once the window is active, so the test waits for
  // it before typing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->ComboBox4->lineEdit()->hasFocus(); }));
  form_->ComboBox4->lineEdit()->selectAll();
  QTest::keyClicks(form_->ComboBox4->lineEdit(), "RZ");
  // Each keystroke is checked: "RZ" is neither completed nor taken as a type, and the final "A"
  // switches to RZA on that keystroke.
  EXPECT_EQ(form_->ComboBox4->currentText(), "RZ");  // not completed to "RZA"
  EXPECT_EQ(form_->ComboBox1->count(), 28);          // "RZ" names no type
  EXPECT_TRUE(form_->CheckBoxN(18)->isVisible());
  QTest::keyClicks(form_->ComboBox4->lineEdit(), "A");
  EXPECT_EQ(form_->ComboBox1->count(), 25);
  EXPECT_FALSE(form_->CheckBoxN(18)->isVisible());
  EXPECT_EQ(form_->Logic().State().rzaNumbering, 1);
}

class IntervalRules : public DriveTypeSwitch {
 protected:
  // The operator replaces the whole text: by typing it, or by pasting it at once.
  void Type(const char* text) {
    form_->Edit1->selectAll();
    // With nothing to type, Delete clears the selected text.
    if (*text == '\0') {
      QTest::keyClick(form_->Edit1, Qt::Key_Delete);
    } else {
      QTest::keyClicks(form_->Edit1, Text(text));
    }
  }
  void Paste(const char* text) {
    form_->Edit1->selectAll();
    // insert replaces the selection in one edit, so the rules see the whole pasted text at once
    // rather than one keystroke at a time.
    form_->Edit1->insert(Text(text));
  }
  void ClickApply() { QTest::mouseClick(form_->CheckBoxN(35), Qt::LeftButton, {}, QPoint(6, 8)); }
};

TEST_F(IntervalRules, EveryEditLeavesANonZeroIntegerAndUnchecksApply) {
  struct Case {
    const char* text;
    bool pasted;
    const char* expected;
  };
  // Typed empty or non-digit text becomes 50, and "0" becomes 1 whether typed or pasted. A paste
  // keeps "0050" and "-5" as written but turns the oversized "99999999999" into 50.
  const Case cases[] = {
      {"", false, "50"},    {"0", false, "1"},     {"abc", false, "50"},
      {"12a", false, "50"}, {"250", false, "250"}, {"0050", true, "0050"},
      {"0", true, "1"},     {"-5", true, "-5"},    {"99999999999", true, "50"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(form_->CheckBoxN(35)->isChecked()) << c.text;
    if (c.pasted) {
      Paste(c.text);
    } else {
      Type(c.text);
    }
    EXPECT_EQ(form_->Edit1->text(), Text(c.expected)) << c.text;
    // Every edit unchecks apply and leaves the timer at 100 ms.
    EXPECT_FALSE(form_->CheckBoxN(35)->isChecked()) << c.text;
    EXPECT_EQ(form_->Timer1->interval(), 100) << c.text;
    // Puts 100 back and rechecks apply, since each case starts by asserting that the box is
    // checked.
    Paste("100");
    ClickApply();
  }
}

TEST_F(IntervalRules, CheckingApplyPutsTheIntervalInForce) {
  Type("250");
  EXPECT_EQ(form_->Timer1->interval(), 100);
  ClickApply();
  EXPECT_TRUE(form_->CheckBoxN(35)->isChecked());
  EXPECT_EQ(form_->Timer1->interval(), 250);
  // Each click toggles the box, so this one unchecks and the next rechecks with the same 250.
  ClickApply();  // unchecking changes nothing
  EXPECT_EQ(form_->Timer1->interval(), 250);
  ClickApply();  // the same interval again
  EXPECT_EQ(form_->Timer1->interval(), 250);
}

TEST_F(IntervalRules, AnIntervalBelowOneIsRefusedAndTheTimerGoesOn) {
  // The timer is started so that isActive shows it keeps running after the refusal.
  form_->Timer1->start();
  Paste("-5");
  // The pasted "-5" stays in the edit, but applying it is refused: the box stays unchecked and the
  // old 100 ms stays in force.
  ClickApply();
  EXPECT_FALSE(form_->CheckBoxN(35)->isChecked());
  EXPECT_EQ(form_->Edit1->text(), "-5");
  EXPECT_EQ(form_->Timer1->interval(), 100);
  EXPECT_TRUE(form_->Timer1->isActive());
  form_->Timer1->stop();
}

// FIONREAD reports the bytes waiting on the descriptor. -1 remains if the ioctl fails and leaves
// the value untouched.
int QueuedBytes(int fd) {
  int queued = -1;
  ioctl(fd, FIONREAD, &queued);
  return queued;
}

TEST(Shutdown, DestroyingTheWindowPurgesThePort) {
  testing::PtyPair pty;
  // A separate non-blocking reader on the slave side shows how many bytes are queued there,
  // without taking the pty as controlling terminal.
  const int reader = open(pty.path().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto form = std::make_unique<TestForm>(pty.path());
  (*form)->Logic().Timer1Timer();  // opens the port
  ASSERT_TRUE(form->messages.empty());

  pty.Send({0x02, 0x30, 0x31, 0x32});
  // Waiting until all four bytes are queued makes the count before close known.
  ASSERT_TRUE(pty.WaitQueuedOnSlave(4));
  (*form)->close();
  EXPECT_EQ(QueuedBytes(reader), 4);  // closing alone leaves the port alone
  // Only destroying the window empties the port's queue; close() alone left all four bytes in it.
  form.reset();
  EXPECT_EQ(QueuedBytes(reader), 0);
  close(reader);
}

}  // namespace
}  // namespace vfd
