// The bindings on real Qt widgets keep the event semantics the panel logic relies on.

#include "ui/widgets/qt_controls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "engine/panel/form_description.h"
#include "qt_test_app.h"

namespace vfd {
namespace {

using testing::TestApplication;

// Fixtures derived from this one may hold widgets as members, and the base constructor runs before
// those members are built.
class QtControlsTest : public ::testing::Test {
 protected:
  // Before the members of a derived fixture, which may be widgets.
  QtControlsTest() { TestApplication(); }
};

TEST_F(QtControlsTest, CheckBoxClickFiresOnEveryChangeByUserOrProgramOnly) {
  QCheckBox widget("Stop");
  widget.resize(89, 17);
  // SetOnClick runs the handler on every change of the checked state, whoever makes it; setting
  // the value it already has fires nothing.
  QtCheckBox box(widget);
  int clicks = 0;
  box.SetOnClick([&] { ++clicks; });

  box.SetChecked(true);
  EXPECT_EQ(clicks, 1);
  box.SetChecked(true);  // no change, no event
  EXPECT_EQ(clicks, 1);
  // The point (6, 8) lies inside the widget's 89×17 area, and Qt toggles the box on the click.
  QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(clicks, 2);
  QTest::keyClick(&widget, Qt::Key_Space);
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(clicks, 3);
}

// Calling SetChecked from inside the handler fires the handler again at once, so the second call
// sees false; the nested change is delivered, not dropped.
TEST_F(QtControlsTest, CheckBoxHandlerMayChangeTheBoxAgain) {
  QCheckBox widget;
  QtCheckBox box(widget);
  std::vector<bool> seen;
  box.SetOnClick([&] {
    seen.push_back(box.Checked());
    if (box.Checked()) box.SetChecked(false);  // as a handler refusing the change does
  });
  box.SetChecked(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(box.Checked());
}

// Hiding the box explicitly before the window is shown keeps Qt from showing it along with its
// parent, and setting it visible again afterwards does show it.
TEST_F(QtControlsTest, CheckBoxHiddenBeforeTheWindowIsShownStaysHiddenAndKeepsItsState) {
  QWidget window;
  auto* widget = new QCheckBox(&window);
  QtCheckBox box(*widget);
  box.SetChecked(true);
  box.SetVisible(false);
  EXPECT_TRUE(box.Checked());  // hiding keeps the state
  window.show();
  EXPECT_FALSE(widget->isVisible());
  box.SetVisible(true);
  EXPECT_TRUE(widget->isVisible());
}

class QtComboBoxTest : public QtControlsTest {
 protected:
  // The edit text is set before the items, and adding them must not replace it; the handler is
  // attached last.
  void SetUp() override {
    widget_.setEditable(true);
    widget_.setEditText("ComboBox3");
    for (const char* item : {"1", "2", "3", "16"}) combo_.AddItem(item);
    combo_.SetOnChange([this] { ++changes_; });
  }

  // Selecting all first makes the typed text replace the old text, and each typed character is a
  // separate edit.
  void Type(const QString& text) {
    widget_.lineEdit()->selectAll();
    QTest::keyClicks(widget_.lineEdit(), text);
  }

  QComboBox widget_;
  QtComboBox combo_{widget_};
  int changes_ = 0;
};

TEST_F(QtComboBoxTest, AddingItemsSelectsNothingAndKeepsTheText) {
  EXPECT_EQ(widget_.count(), 4);
  // -1 means that no item is selected even though the box shows text.
  EXPECT_EQ(combo_.ItemIndex(), -1);
  EXPECT_EQ(widget_.currentText(), "ComboBox3");
  EXPECT_EQ(widget_.itemText(3), "16");
}

TEST_F(QtComboBoxTest, ProgramSelectionShowsTheItemAndFiresNothing) {
  // Unlike the check box, a selection made by the program fires no change.
  combo_.SetItemIndex(2);
  EXPECT_EQ(combo_.ItemIndex(), 2);
  EXPECT_EQ(widget_.currentText(), "3");
  combo_.SetItemIndex(-1);
  EXPECT_EQ(combo_.ItemIndex(), -1);
  combo_.ClearItems();
  EXPECT_EQ(widget_.count(), 0);
  EXPECT_EQ(combo_.ItemIndex(), -1);
  EXPECT_EQ(changes_, 0);
}

TEST_F(QtComboBoxTest, UserPickingAnItemFires) {
  combo_.SetItemIndex(0);
  widget_.setFocus();
  QTest::keyClick(&widget_, Qt::Key_Down);
  EXPECT_EQ(combo_.ItemIndex(), 1);
  EXPECT_EQ(widget_.currentText(), "2");
  EXPECT_EQ(changes_, 1);
}

TEST_F(QtComboBoxTest, TypedTextSelectsTheItemItEqualsElseNone) {
  combo_.SetItemIndex(0);
  // After "1" the text equals item 0, and after "1x" it equals no item, so the index becomes -1;
  // both keystrokes fire.
  Type("1x");  // Qt itself would still report item 0 here
  EXPECT_EQ(widget_.currentText(), "1x");
  EXPECT_EQ(combo_.ItemIndex(), -1);
  EXPECT_EQ(changes_, 2);  // one per keystroke

  Type("16");
  EXPECT_EQ(combo_.ItemIndex(), 3);
  // Typing "1" selects item 0 by exact equality; "16" is not offered as a completion.
  Type("1");  // no completion to "16"
  EXPECT_EQ(widget_.currentText(), "1");
  EXPECT_EQ(combo_.ItemIndex(), 0);
}

TEST_F(QtComboBoxTest, EnterDoesNotInsertTypedText) {
  Type("1x");
  // An editable QComboBox would normally insert the text on Return, but the count stays at four.
  QTest::keyClick(widget_.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(widget_.count(), 4);
  EXPECT_EQ(widget_.currentText(), "1x");
  EXPECT_EQ(combo_.ItemIndex(), -1);
}

TEST_F(QtComboBoxTest, ProgramSelectionReplacesTypedText) {
  combo_.SetItemIndex(0);
  Type("1x");
  // The text must be rewritten to "1" even though the index does not change.
  combo_.SetItemIndex(0);  // Qt's own index never left item 0
  EXPECT_EQ(widget_.currentText(), "1");
  EXPECT_EQ(combo_.ItemIndex(), 0);
}

TEST_F(QtControlsTest, EditChangeFiresForProgramAndUserAndMayRewriteTheText) {
  QLineEdit widget("100");
  QtEdit edit(widget);
  std::vector<std::string> seen;
  // The handler empties nothing itself; when the text becomes empty it writes "50", and that
  // change fires the handler again inside the first call.
  edit.SetOnChange([&] {
    seen.push_back(edit.Text());
    if (edit.Text().empty()) edit.SetText("50");
  });
  edit.SetText("100");  // unchanged: no event
  edit.SetText("250");
  widget.selectAll();
  QTest::keyClick(&widget, Qt::Key_Delete);
  EXPECT_EQ(edit.Text(), "50");
  // Three events: "250" from the program, "" from the Delete key, and "50" from the handler's own
  // SetText; the unchanged "100" fires nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"250", "", "50"}));
}

TEST_F(QtControlsTest, MemoLinesCountTheTextLines) {
  QPlainTextEdit widget;
  QtLines lines(widget, kMemoMaxLines);
  EXPECT_EQ(lines.Count(), 0);  // an empty memo holds one empty block, but no line
  lines.Add("02 30");
  lines.Add("");
  lines.Add("02 31");
  EXPECT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines.Strings(0), "02 30");
  EXPECT_EQ(lines.Strings(1), "");
  EXPECT_EQ(lines.Strings(2), "02 31");
  // An index past the last line yields an empty string rather than failing.
  EXPECT_EQ(lines.Strings(3), "");

  // The operator types behind the last line break: a line of its own.
  widget.moveCursor(QTextCursor::End);
  // Each added line ends in a line break, so text typed at the end forms a fourth line, and the
  // next Add starts after it instead of joining it.
  QTest::keyClicks(&widget, "abc");
  EXPECT_EQ(lines.Count(), 4);
  lines.Add("02 32");
  EXPECT_EQ(lines.Count(), 5);
  EXPECT_EQ(lines.Strings(3), "abc");
  EXPECT_EQ(lines.Strings(4), "02 32");
}

TEST_F(QtControlsTest, MemoTextWithoutLinesBreakCountsItsLastLine) {
  QPlainTextEdit widget("first\nsecond");
  QtLines lines(widget, kMemoMaxLines);
  EXPECT_EQ(lines.Count(), 2);
  // "second" has no break after it, yet Add still puts "third" on a line of its own.
  lines.Add("third");
  EXPECT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines.Strings(1), "second");
  EXPECT_EQ(lines.Strings(2), "third");
}

// Older lines drop off the top; the newest is last, and the log rule still compares with it.
TEST_F(QtControlsTest, MemoStopsAtItsLimitWithTheNewestLast) {
  QPlainTextEdit widget;
  QtLines lines(widget, kMemoMaxLines);
  for (int i = 0; i < kMemoMaxLines + 250; ++i) lines.Add(std::to_string(i));
  EXPECT_EQ(lines.Count(), kMemoMaxLines);
  EXPECT_EQ(lines.Strings(0), "250");
  EXPECT_EQ(lines.Strings(kMemoMaxLines - 1), std::to_string(kMemoMaxLines + 249));
  // Each line's trailing break leaves one empty block after the last line.
  EXPECT_EQ(widget.document()->blockCount(), kMemoMaxLines + 1) << "and the empty last block";
}

TEST_F(QtControlsTest, GreyedLabelTakesTheDisabledTextColourAndKeepsItsText) {
  QLabel widget("50,0Hz");
  widget.resize(183, 24);
  QtLabel label(widget);
  const QPalette start = widget.palette();
  const QColor normal = start.color(QPalette::Active, QPalette::WindowText);
  const QColor greyed = start.color(QPalette::Disabled, QPalette::WindowText);
  // The two colours must differ, or the checks below could not tell greyed text from normal text.
  ASSERT_NE(normal, greyed);

  // Greying changes only the palette's text colour in the Active and Inactive groups; the label
  // stays enabled, and a new caption keeps the grey.
  label.SetGreyed(true);
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    EXPECT_EQ(widget.palette().color(group, QPalette::WindowText), greyed);
  }
  EXPECT_TRUE(widget.isEnabled()) << "it still takes the mouse";
  label.SetCaption("60,0Hz");
  EXPECT_EQ(widget.text(), "60,0Hz");
  EXPECT_EQ(widget.palette().color(QPalette::Active, QPalette::WindowText), greyed);

  label.SetGreyed(false);
  EXPECT_EQ(widget.palette().color(QPalette::Active, QPalette::WindowText), normal);
  EXPECT_EQ(widget.text(), "60,0Hz");
}

TEST_F(QtControlsTest, StatusBarPanelsOutsideTheBarAreIgnored) {
  QLabel first("COM1");
  QLabel second("TX: 0");
  QtStatusBar bar({&first, &second});
  bar.SetPanelText(1, "TX: 5");
  // Index 2 equals the number of panels, and -1 lies below the range; both are ignored without
  // touching any label.
  bar.SetPanelText(2, "nowhere");
  bar.SetPanelText(-1, "nowhere");
  EXPECT_EQ(first.text(), "COM1");
  EXPECT_EQ(second.text(), "TX: 5");
}

TEST_F(QtControlsTest, TimerIsPreciseAndKeepsItsIntervalBelowOneMillisecond) {
  QTimer widget;
  // The timer already runs before it is wrapped; wrapping switches it to a precise timer and does
  // not stop it.
  widget.start(100);
  QtTimer timer(widget);
  int ticks = 0;
  timer.SetOnTimer([&] { ++ticks; });
  EXPECT_EQ(widget.timerType(), Qt::PreciseTimer);
  EXPECT_TRUE(widget.isActive());

  for (int interval : {0, -1, -100}) {
    // Intervals of zero or less are ignored: the previous 100 ms interval stays and the timer
    // keeps running.
    timer.SetInterval(interval);
    EXPECT_EQ(timer.Interval(), 100) << interval;
    EXPECT_TRUE(widget.isActive()) << interval;
  }
  timer.SetInterval(250);
  EXPECT_EQ(timer.Interval(), 250);
  EXPECT_TRUE(widget.isActive());

  timer.SetInterval(1);
  // One millisecond is accepted, and the handler attached above receives the ticks.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }));
}

}  // namespace
}  // namespace vfd
