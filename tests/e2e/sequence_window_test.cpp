// The test window on the real (headless) form against the simulated drive: a file's steps
// listed, Start running them with each row's result shown, Abort and the stop action ending
// the run, a file that cannot run said so in the window, the report saved once it ended.

#include "ui/window/sequence_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"
#include "ui/window/wait_until.h"

namespace vfd {
namespace {

using testing::WaitUntil;

namespace fs = std::filesystem;
constexpr int kStepColumn = 1;
constexpr int kResultColumn = 2;
constexpr int kRemarkColumn = 5;

class TestWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("sequence-window-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    auto line = sim::DriveLine::NewPseudoTerminal();
    ASSERT_TRUE(line) << line.Reason();
    line_ = std::move(*line);
    server_ = std::make_unique<sim::Server>(line_->fd(), sim::DriveConfig{.rampHzPerSecond = 100});
    serving_ = std::jthread([server = server_.get()](std::stop_token stop) { server->Run(stop); });
    testing::TestApplication();
    form_ = std::make_unique<TForm1>(FormOptions{line_->path(), ","}, [](const OpenFailure&) {});
    form_->Edit1->setText(QStringLiteral("10"));
    form_->CheckBoxN(35)->setChecked(true);
    window_ = AttachSequence(*form_, ",");
    ASSERT_TRUE(WaitUntil([&] { return form_->Logic().State().replyCounter >= 3; }));
  }

  void TearDown() override {
    form_.reset();
    serving_.request_stop();
    serving_.join();
    fs::remove_all(folder_);
  }

  QString Write(const std::string& text) {
    const fs::path path = folder_ / "proba.txt";
    std::ofstream(path, std::ios::binary) << text;
    return QString::fromStdString(path.string());
  }

  QString Result(int row) const { return window_->Table()->item(row, kResultColumn)->text(); }

  bool StartSwitchOn() {
    return server_->WithModelAt(
        1, [](sim::DriveModel& d) { return d.Input(sim::Terminal::kStartSwitch); });
  }

  fs::path folder_;
  std::optional<sim::DriveLine> line_;
  std::unique_ptr<sim::Server> server_;
  std::jthread serving_;
  std::unique_ptr<TForm1> form_;
  SequenceWindow* window_ = nullptr;
};

TEST_F(TestWindow, StartRunsTheListedStepsAndTheReportIsSavedAfterwards) {
  ASSERT_TRUE(
      window_->Load(Write("alapjel 20 Hz\nbe 1\n"
                          "vár amíg frekvencia >= 19,5 Hz legfeljebb 5 s\n"
                          "ki 1\nvár amíg frekvencia <= 0,5 Hz legfeljebb 5 s\n")));
  ASSERT_EQ(window_->Table()->rowCount(), 5);
  EXPECT_EQ(Result(0), "nem futott");
  EXPECT_FALSE(window_->ReportButton()->isEnabled());
  QTest::mouseClick(window_->StartButton(), Qt::LeftButton);
  EXPECT_TRUE(window_->AbortButton()->isEnabled());
  ASSERT_TRUE(WaitUntil([&] { return window_->Runner().Ended(); }));
  EXPECT_EQ(Result(0), "kész");
  EXPECT_EQ(Result(2), "megfelelt");
  EXPECT_EQ(Result(4), "megfelelt");
  EXPECT_TRUE(window_->StatusLabel()->text().startsWith("MEGFELELT"));
  ASSERT_TRUE(window_->ReportButton()->isEnabled());
  EXPECT_TRUE(window_->SaveReport(QString::fromStdString((folder_ / "jelentes").string())));
  EXPECT_TRUE(fs::exists(folder_ / "jelentes" / "jelentes.html"));
  EXPECT_TRUE(fs::exists(folder_ / "jelentes" / "jelentes.pdf"));
}

// A second save into the same folder keeps the first; a folder that cannot hold the report is
// said in the window, in red, with its cause.
TEST_F(TestWindow, ASecondSaveKeepsTheFirstAndAFolderThatCannotBeUsedIsSaid) {
  ASSERT_TRUE(window_->Load(Write("vár 100 ms\n")));
  QTest::mouseClick(window_->StartButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return window_->Runner().Ended(); }));
  const fs::path folder = folder_ / "jelentes";
  for (const char* name : {"jelentes.html", "jelentes-2.html"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(window_->SaveReport(QString::fromStdString(folder.string())));
    EXPECT_EQ(window_->MessageLabel()->text().toStdString(),
              "A jelentés elkészült: " + (folder / name).string());
  }
  EXPECT_TRUE(fs::exists(folder / "jelentes.pdf"));
  EXPECT_TRUE(fs::exists(folder / "jelentes-2.pdf"));
  const fs::path file = folder_ / "proba.txt";
  EXPECT_FALSE(window_->SaveReport(QString::fromStdString(file.string())));
  EXPECT_TRUE(window_->MessageLabel()->text().startsWith(
      QString::fromStdString("A jelentés mappája nem hozható létre: " + file.string() + ": ")));
  EXPECT_TRUE(window_->MessageLabel()->styleSheet().contains("red"));
}

TEST_F(TestWindow, AbortAndTheStopActionEndTheRunAndStopTheDrive) {
  for (const bool byStopAction : {false, true}) {
    SCOPED_TRACE(byStopAction);
    ASSERT_TRUE(window_->Load(Write("alapjel 20 Hz\nbe 1\nvár 1 perc\n")));
    QTest::mouseClick(window_->StartButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return StartSwitchOn(); }));
    if (byStopAction) {
      form_->StopAction->trigger();
    } else {
      QTest::mouseClick(window_->AbortButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(window_->Runner().Ended());
    EXPECT_EQ(Result(2), "megszakítva");
    EXPECT_TRUE(window_->StatusLabel()->text().startsWith("MEGSZAKÍTVA"));
    EXPECT_FALSE(form_->CheckBoxN(1)->isChecked());
    EXPECT_TRUE(WaitUntil([&] { return !StartSwitchOn(); }));
    // Stop released, and its off gone out before the next run.
    ASSERT_TRUE(WaitUntil([&] {
      return !form_->CheckBoxN(8)->isChecked() && form_->Logic().Cycle().SentState(8) == 0;
    }));
  }
}

TEST_F(TestWindow, AFileThatCannotRunIsSaidSoAndStartsNothing) {
  EXPECT_FALSE(window_->Load(Write("be 1\nvár sokáig\n")));
  EXPECT_TRUE(window_->MessageLabel()->text().contains("proba.txt:2:"));
  EXPECT_FALSE(window_->StartButton()->isEnabled());
  EXPECT_FALSE(window_->Load(QString::fromStdString((folder_ / "nincs.txt").string())));
  EXPECT_TRUE(window_->MessageLabel()->text().contains("nincs.txt"));

  ASSERT_TRUE(window_->Load(Write("be \"Nincs ilyen\"\n")));
  QTest::mouseClick(window_->StartButton(), Qt::LeftButton);
  EXPECT_TRUE(window_->MessageLabel()->text().contains("1. sor: nincs ilyen parancs"));
  EXPECT_FALSE(window_->Runner().Running());
  QTest::qWait(100);
  EXPECT_FALSE(StartSwitchOn());
}

// 60 000 repeats in one another, opened with the drive running by the operator's hand: refused
// with the line one too deep, and the window goes on with the drive as it was.
TEST_F(TestWindow, ADeeplyNestedFileIsRefusedWithItsLineWhileTheDriveRuns) {
  form_->CheckBoxN(1)->setChecked(true);
  ASSERT_TRUE(WaitUntil([&] { return StartSwitchOn(); }));
  std::string text;
  for (int i = 0; i < 60000; ++i) text += "ismétel 1\n";
  text += "ki 1\n";
  for (int i = 0; i < 60000; ++i) text += "vége\n";
  EXPECT_FALSE(window_->Load(Write(text)));
  EXPECT_TRUE(window_->MessageLabel()->text().contains(
      QString::fromUtf8("proba.txt:17:1: hiba: túl mély ismétlés")))
      << window_->MessageLabel()->text().toStdString();
  EXPECT_FALSE(window_->StartButton()->isEnabled());
  const std::uint32_t replies = form_->Logic().State().replyCounter;
  EXPECT_TRUE(WaitUntil([&] { return form_->Logic().State().replyCounter >= replies + 3; }));
  EXPECT_TRUE(form_->CheckBoxN(1)->isChecked());
  EXPECT_TRUE(StartSwitchOn());
}

// A note's line listed whole and its remark too: the NUL shown as \x00, a Latin-2 byte by its code.
TEST_F(TestWindow, AStepsLineIsListedWhole) {
  using namespace std::string_literals;
  ASSERT_TRUE(window_->Load(Write("megjegyzés A\0B felp\xF6rg\xF6tt\n"s)));
  const QString shown = QStringLiteral("A\\x00B felp\\xF6rg\\xF6tt");
  EXPECT_EQ(window_->Table()->item(0, kStepColumn)->text(),
            QString::fromUtf8("megjegyzés ") + shown);
  QTest::mouseClick(window_->StartButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return window_->Runner().Ended(); }));
  EXPECT_EQ(window_->Table()->item(0, kRemarkColumn)->text(), shown);
}

// Counts the cells the table measures: fitting a column to its contents measures its cells.
class MeasureCount : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ++measured;
    return QStyledItemDelegate::sizeHint(option, index);
  }
  mutable int measured = 0;
};

// As the steps run, each row is shown anew when its step starts and ends: only the cells that
// changed are rewritten and measured, not every cell of the list at each change.
TEST_F(TestWindow, TheRowsOfARunMeasureOnlyWhatChanged) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "vár 30 ms\n";
  ASSERT_TRUE(window_->Load(Write(text)));
  MeasureCount measures;
  window_->Table()->setItemDelegate(&measures);
  int changed = 0;
  QObject::connect(window_->Table()->model(), &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex& to) {
                     changed += (to.row() - from.row() + 1) * (to.column() - from.column() + 1);
                   });
  QTest::mouseClick(window_->StartButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return window_->Runner().Current() == 1u; }));
  QApplication::processEvents();
  measures.measured = 0;
  changed = 0;
  ASSERT_TRUE(WaitUntil([&] { return window_->Runner().Ended(); }));
  QApplication::processEvents();
  EXPECT_GE(changed, 29 * 3) << "each step's result, time and look changed";
  // A table that fits its columns on every change measures its cells again at each: over 4000
  // measures here.
  EXPECT_LE(measures.measured, changed) << "each changed cell measured once at most";
  EXPECT_EQ(Result(29), "kész");
  window_->Table()->setItemDelegate(nullptr);
}

TEST_F(TestWindow, OpensFromTheReplyLabelsMenu) {
  QAction* open = form_->Label2->findChild<QAction*>("OpenSequenceAction");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->shortcut().toString(), "F8");
  open->trigger();
  EXPECT_TRUE(window_->isVisible());
}

}  // namespace
}  // namespace vfd
