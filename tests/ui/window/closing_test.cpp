// Closing the window while the drive is commanded to run: the question and its three
// answers; the stop action on its key and in the command group's menu.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/panel/form_description.h"
#include "engine/panel/run_commands.h"
#include "form_fixture.h"
#include "programs/sim/request_parser.h"
#include "services/core_loop/qt_text.h"
#include "util/pty_pair.h"
#include "util/served_line.h"
#include "wait_until.h"
#include "when_shown.h"

namespace vfd {
namespace {

using testing::WaitUntil;

using testing::TestForm;

constexpr int kStartSwitch = 1;
constexpr int kDcBrake = 10;

QMessageBox* CloseQuestion() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box != nullptr && box->objectName() == "CloseQuestion" ? box : nullptr;
}

// Answers the question, when it comes, with the button of this text; records its choices,
// and starts `answered` as it clicks.
void AnswerWith(std::string_view choice, QStringList* choices = nullptr,
                QElapsedTimer* answered = nullptr) {
  testing::WhenShown([] { return CloseQuestion(); },
                     [choice, choices, answered](QWidget& widget) {
                       auto& box = static_cast<QMessageBox&>(widget);
                       if (choices != nullptr) {
                         for (QAbstractButton* button : box.buttons())
                           choices->push_back(button->text());
                       }
                       if (answered != nullptr) answered->start();
                       for (QAbstractButton* button : box.buttons()) {
                         if (button->text() == QtText(choice)) button->click();
                       }
                     });
}

TEST(Closing, WithNoRunCommandOnAsksNothing) {
  // The boxes ticked before the close, none of them a run command.
  const std::vector<std::vector<int>> rows{{}, {kStopBox}, {kDcBrake}, {kStopBox, kDcBrake}};
  for (const std::vector<int>& ticked : rows) {
    TestForm form;
    (*form).show();
    for (int box : ticked) form->CheckBoxN(box)->setChecked(true);
    form->Logic().Timer1Timer();
    form->Logic().Timer1Timer();
    // A question would wait in a loop of its own: it is refused from there and counted.
    int asked = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (QMessageBox* box = CloseQuestion()) {
        ++asked;
        box->reject();
      }
    });
    watch.start(1);
    EXPECT_TRUE((*form).close()) << ticked.size() << " boxes";
    EXPECT_EQ(asked, 0) << ticked.size() << " boxes";
    EXPECT_FALSE((*form).isVisible());
  }
}

struct AnswerRow {
  std::string_view choice;
  bool stays;  // the window stays open, polling
};

TEST(Closing, WithStartOnAsksAndTheAnswerDecides) {
  const AnswerRow rows[] = {{kCancelChoice, true}, {kExitWithoutStopChoice, false}};
  for (const AnswerRow& row : rows) {
    TestForm form;
    (*form).show();
    form->Timer1->start(10);
    form->CheckBoxN(kStartSwitch)->setChecked(true);
    ASSERT_TRUE(WaitUntil([&] { return form->Logic().Cycle().SentState(kStartSwitch) == 1; }));
    QStringList choices;
    AnswerWith(row.choice, &choices);
    EXPECT_EQ((*form).close(), !row.stays) << row.choice;
    // The platform's button layout decides their order.
    QStringList expected{QtText(kStopAndExitChoice), QtText(kExitWithoutStopChoice),
                         QtText(kCancelChoice)};
    choices.sort();
    expected.sort();
    EXPECT_EQ(choices, expected);
    EXPECT_EQ((*form).isVisible(), row.stays) << row.choice;
    // Neither answer stops the drive.
    EXPECT_TRUE(form->CheckBoxN(kStartSwitch)->isChecked()) << row.choice;
    EXPECT_FALSE(form->CheckBoxN(kStopBox)->isChecked()) << row.choice;
    if (row.stays) {
      const auto ticks = form->Logic().State().tickCounter;
      EXPECT_TRUE(WaitUntil([&] { return form->Logic().State().tickCounter >= ticks + 3; }))
          << "no longer polling";
    }
    form->Timer1->stop();
  }
}

// The requests the far end of the line has received, in order.
std::vector<sim::Request> Requests(testing::PtyPair& pty) {
  sim::RequestParser parser;
  const auto bytes = pty.ReceiveAvailable();
  return parser.Feed(bytes);
}

std::optional<std::size_t> Find(const std::vector<sim::Request>& requests, std::size_t from,
                                unsigned number, bool on) {
  for (std::size_t i = from; i < requests.size(); ++i) {
    const sim::Request& r = requests[i];
    if (!r.IsAnalog() && r.Number() == number && r.IsOn() == on) return i;
  }
  return std::nullopt;
}

// The window shown and polling every 20 ms, "Start Kapcsoló" ticked and its on gone out.
bool ShowWithStartOn(TestForm& form) {
  (*form).show();
  form->Timer1->start(20);
  form->CheckBoxN(kStartSwitch)->setChecked(true);
  return WaitUntil([&] { return form->Logic().Cycle().SentState(kStartSwitch) == 1; });
}

// Closes the window from its loop, answers "Leállítás és kilépés" (starting `answered` as it
// clicks) and runs the loop until the program would end: its exit code, 1 when it did not end
// within 20 s (a loop that never ends fails instead of holding up the run).
int StopAndExit(TestForm& form, QElapsedTimer* answered = nullptr) {
  QTimer::singleShot(0, &*form, [&form] { (*form).close(); });
  AnswerWith(kStopAndExitChoice, nullptr, answered);
  QObject limit;
  QTimer::singleShot(20000, &limit, [] { QCoreApplication::exit(1); });
  return QApplication::exec();
}

TEST(Closing, StopAndExitPutsStartOffStopAndItsReleaseOnTheLineBeforeTheLoopEnds) {
  testing::PtyPair pty;
  TestForm form(pty.path());
  ASSERT_TRUE(ShowWithStartOn(form));

  EXPECT_EQ(StopAndExit(form), 0);
  EXPECT_FALSE((*form).isVisible());

  // Read before the window goes, which purges the port.
  const std::vector<sim::Request> requests = Requests(pty);
  const auto startOn = Find(requests, 0, kStartSwitch, true);
  ASSERT_TRUE(startOn);
  const auto startOff = Find(requests, *startOn, kStartSwitch, false);
  ASSERT_TRUE(startOff) << "Start Kapcsoló off never went out";
  const auto stopOn = Find(requests, *startOff, kStopBox, true);
  ASSERT_TRUE(stopOn) << "Stop never went out";
  const auto stopOff = Find(requests, *stopOn, kStopBox, false);
  ASSERT_TRUE(stopOff) << "Stop was left held";
  EXPECT_EQ(*stopOn, *startOff + 1);
  EXPECT_EQ(*stopOff, *stopOn + 1);
  EXPECT_EQ(requests.size(), *stopOff + 2) << "one tick after the last frame, then the end";
}

// Drive 1 started, the address switched to 2 and Start unticked there: the question still
// comes, for drive 1, and the stop reaches both, the selected drive first.
TEST(Closing, AStartedDriveNotSelectedNowIsAskedForAndStoppedToo) {
  testing::PtyPair pty;
  TestForm form(pty.path());
  ASSERT_TRUE(ShowWithStartOn(form));
  form->ComboBox3->setCurrentIndex(1);
  form->CheckBoxN(kStartSwitch)->setChecked(false);
  ASSERT_TRUE(WaitUntil([&] { return form->Logic().Cycle().SentState(kStartSwitch) == 0; }));
  ASSERT_EQ(form->Logic().State().driveAddress, 2);

  EXPECT_EQ(StopAndExit(form), 0);
  EXPECT_FALSE((*form).isVisible()) << "never asked";

  const std::vector<sim::Request> requests = Requests(pty);
  std::vector<std::tuple<unsigned, bool, unsigned>> commands;
  for (const sim::Request& r : requests) {
    if (!r.IsIdlePoll() && !r.IsAnalog()) commands.emplace_back(r.Number(), r.IsOn(), r.address);
  }
  const std::vector<std::tuple<unsigned, bool, unsigned>> expected{
      {kStartSwitch, true, 1},  {kStartSwitch, false, 2}, {kStopBox, true, 2}, {kStopBox, false, 2},
      {kStartSwitch, false, 1}, {kStopBox, true, 1},      {kStopBox, false, 1}};
  EXPECT_EQ(commands, expected);
}

// Sixteen watched drives of which three answer (the state word and the frequency of each),
// the selected one ramping down: the program's loop ends within the stop's bound.
TEST(Closing, StopAndExitWithSixteenWatchedEndsWithinTheBound) {
  testing::ServedLine line({{.address = 1}, {.address = 2}, {.address = 3}});
  TestForm form(line.Path());
  for (int address = 1; address <= 16; ++address) {
    for (std::uint8_t parameter : {std::uint8_t{0}, std::uint8_t{2}}) {
      form->Logic().Watched().Add({static_cast<std::uint8_t>(address), DriveType::kNbe, parameter});
    }
  }
  (*form).show();
  form->Timer1->start(kDefaultInterval);
  form->CheckBoxN(kStartSwitch)->setChecked(true);
  ASSERT_TRUE(WaitUntil([&] { return form->Logic().Cycle().SentState(kStartSwitch) == 1; }));
  QTest::qWait(1000);  // running; the rows have had their turns

  QElapsedTimer answered;
  EXPECT_EQ(StopAndExit(form, &answered), 0);
  ASSERT_TRUE(answered.isValid()) << "never asked";
  // The slack is for a loaded machine.
  EXPECT_LT(answered.elapsed(), kExitStopLimit.count() + 1000);
  const std::vector<sim::Request> requests = line.Requests();
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const sim::Request& r) {
    return !r.IsAnalog() && r.Number() == kStopBox && r.IsOn() && r.address == 1;
  })) << "no stop went out";
}

// A latched box unticked and the window closed before the next tick: the off still goes out,
// asking nothing, while a box ticked in the same moment goes nowhere.
TEST(Closing, UntickedJustBeforeTheCloseItsOffGoesOutFirst) {
  testing::PtyPair pty;
  TestForm form(pty.path());
  (*form).show();
  form->Timer1->start(20);
  form->CheckBoxN(kDcBrake)->setChecked(true);
  ASSERT_TRUE(WaitUntil([&] { return form->Logic().Cycle().SentState(kDcBrake) == 1; }));

  form->Timer1->stop();
  form->Timer1->start(1000);  // the next tick far off: the close comes first
  form->CheckBoxN(kDcBrake)->setChecked(false);
  form->CheckBoxN(kStartSwitch + 1)->setChecked(true);  // "Start Nyomógomb"
  QTimer::singleShot(0, &*form, [&] { (*form).close(); });
  QObject limit;
  QTimer::singleShot(20000, &limit, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE((*form).isVisible());
  EXPECT_EQ(CloseQuestion(), nullptr);

  const std::vector<sim::Request> requests = Requests(pty);
  const auto brakeOn = Find(requests, 0, kDcBrake, true);
  ASSERT_TRUE(brakeOn);
  EXPECT_TRUE(Find(requests, *brakeOn, kDcBrake, false)) << "the off never went out";
  EXPECT_FALSE(Find(requests, 0, kStartSwitch + 1, true)) << "a start went out on the way out";
}

TEST(StopAction, ItsKeyStopsFromWhereverTheFocusIs) {
  TestForm form;
  (*form).show();
  (*form).activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
  QWidget* const focused[] = {form->CheckBoxN(kStartSwitch), form->Edit1, form->Memo1,
                              form->ComboBox1, form->TrackBar1};
  for (QWidget* widget : focused) {
    form->CheckBoxN(kStartSwitch)->setChecked(true);
    form->CheckBoxN(kStopBox)->setChecked(false);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F12);
    EXPECT_FALSE(form->CheckBoxN(kStartSwitch)->isChecked()) << widget->objectName().toStdString();
    EXPECT_TRUE(form->CheckBoxN(kStopBox)->isChecked()) << widget->objectName().toStdString();
  }
}

TEST(StopAction, StandsInTheCommandGroupsMenuWithItsKeyInTheToolTip) {
  TestForm form;
  EXPECT_EQ(form->GroupBox3->contextMenuPolicy(), Qt::ActionsContextMenu);
  ASSERT_TRUE(form->GroupBox3->actions().contains(form->StopAction));
  EXPECT_EQ(form->StopAction->text(), QtText(kStopActionText));
  EXPECT_EQ(form->StopAction->shortcut(), QKeySequence(QtText(kStopKey)));
  EXPECT_TRUE(form->GroupBox3->toolTip().contains(QtText(kStopKey)));
  form->CheckBoxN(kStartSwitch)->setChecked(true);
  form->StopAction->trigger();
  EXPECT_FALSE(form->CheckBoxN(kStartSwitch)->isChecked());
  EXPECT_TRUE(form->CheckBoxN(kStopBox)->isChecked());
}

// The window's boxes and the engine's wants are one state: a click reaches the wants before it
// returns, and once the stop has unticked a box no event still queued ticks it again.
TEST(StopAction, NothingQueuedTicksAStartAgainAfterTheStop) {
  TestForm form;
  (*form).show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&*form));
  const OperatorWants& wants = form->Logic().Engine().Wants();
  QCheckBox* start = form->CheckBoxN(kStartSwitch);
  QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(4, start->height() / 2));
  ASSERT_TRUE(start->isChecked());
  EXPECT_TRUE(wants.Command(kStartSwitch)) << "the click is in the wants at once";

  form->StopAction->trigger();
  EXPECT_FALSE(wants.Command(kStartSwitch));
  EXPECT_TRUE(wants.Command(kStopBox));
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(start->isChecked()) << "an event queued before the stop ticked it again";
  EXPECT_FALSE(wants.Command(kStartSwitch));
  EXPECT_TRUE(form->CheckBoxN(kStopBox)->isChecked());
}

}  // namespace
}  // namespace vfd
