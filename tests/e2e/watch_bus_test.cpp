// The real window (headless) and its watch table against three simulated drives on one line,
// at addresses 1, 3 and 11, each set up its own way: the rows show each drive's own values, a
// command goes only to the selected drive, and the selected value keeps updating. With
// VFD_WATCH_PNG set, the watch table is saved there as a picture (the manual's docs/watch.png).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <thread>

#include "core/protocol/display_tables.h"
#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"
#include "ui/window/watch_window.h"

namespace vfd {
namespace {

constexpr int kInterval = 10;  // ms
constexpr int kStopBox = 8;
constexpr int kValueColumn = 3;

std::string Utf8(const QString& text) {
  return text.toStdString();
}

int ItemOf(DriveType type, Quantity quantity) {
  const auto table = ParameterTable(type);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].quantity == quantity) return static_cast<int>(i);
  }
  return -1;
}

class WatchOnABus : public ::testing::Test {
 protected:
  void SetUp() override {
    auto line = sim::DriveLine::NewPseudoTerminal();
    ASSERT_TRUE(line) << line.Reason();
    line_ = std::move(*line);
    server_ = std::make_unique<sim::Server>(
        line_->fd(), sim::DriveConfig{.address = 1, .type = DriveType::kNbe});
    server_->AddDrive({.address = 3, .type = DriveType::kRza, .rampHzPerSecond = 1000});
    server_->AddDrive({.address = 11, .type = DriveType::kNbe});
    // Drive 3 runs at 30 Hz from its own terminals, drive 11 has tripped: neither is the
    // panel's doing.
    server_->WithModelAt(3, [](sim::DriveModel& drive) {
      drive.Handle(
          {.address = 3, .parameter = 0, .command = 0x80 | 1, .value = 300, .valueBits = 16});
      drive.Handle({.address = 3, .parameter = 0, .command = 0x40 | 1});
      drive.Advance(std::chrono::seconds(1));
    });
    server_->WithModelAt(11, [](sim::DriveModel& drive) { drive.Trip(sim::kFaultExternal); });
    serving_ = std::jthread([this](std::stop_token stop) { server_->Run(stop); });

    testing::TestApplication();
    form_ = std::make_unique<TForm1>(FormOptions{line_->path(), ","}, [](const OpenFailure&) {});
    watch_ = AttachWatch(*form_->Label2, form_->Logic().Watched(), ",");
    form_->show();
    form_->Edit1->setText(QString::number(kInterval));
    form_->CheckBoxN(35)->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->Logic().State().replyCounter >= 3; }));
  }

  void TearDown() override {
    form_.reset();
    serving_.request_stop();
    if (serving_.joinable()) serving_.join();
  }

  // As the operator adds a row: address, type, parameter, "Hozzáadás".
  void AddRow(int address, DriveType type, int parameter) {
    watch_->AddressBox()->setValue(address);
    watch_->TypeBox()->setCurrentIndex(DriveTypeIndex(type));
    watch_->ParameterBox()->setCurrentIndex(parameter);
    QTest::mouseClick(watch_->AddButton(), Qt::LeftButton);
  }

  std::string Cell(int row, int column) const {
    const QTableWidgetItem* item = watch_->Table()->item(row, column);
    return item ? Utf8(item->text()) : std::string();
  }

  bool WaitForCell(int row, int column, const std::string& text) {
    return QTest::qWaitFor([&] { return Cell(row, column) == text; }, 15000);
  }

  std::optional<sim::DriveLine> line_;
  std::unique_ptr<sim::Server> server_;
  std::jthread serving_;
  std::unique_ptr<TForm1> form_;
  WatchWindow* watch_ = nullptr;
};

TEST_F(WatchOnABus, RowsShowEachDrivesOwnValuesAndCommandsGoOnlyToTheSelectedDrive) {
  QTest::keyClick(form_.get(), Qt::Key_F9);
  ASSERT_TRUE(QTest::qWaitFor([&] { return watch_->isVisible(); })) << "F9 opens the table";
  const int frequency = ItemOf(DriveType::kRza, Quantity::kFrequency);
  AddRow(3, DriveType::kRza, kStateWordParameter);
  AddRow(3, DriveType::kRza, frequency);
  AddRow(11, DriveType::kNbe, kStateWordParameter);
  AddRow(1, DriveType::kNbe, kStateWordParameter);
  ASSERT_EQ(watch_->Table()->rowCount(), 4);

  EXPECT_TRUE(WaitForCell(0, kValueColumn, "Megy")) << Cell(0, kValueColumn);
  EXPECT_TRUE(WaitForCell(1, kValueColumn, "30,0Hz")) << Cell(1, kValueColumn);
  EXPECT_TRUE(WaitForCell(2, kValueColumn, "Külső hiba 1.")) << Cell(2, kValueColumn);
  EXPECT_TRUE(WaitForCell(3, kValueColumn, "Áll")) << Cell(3, kValueColumn);
  EXPECT_EQ(Cell(1, 1), "RZA");
  EXPECT_EQ(Cell(1, 2), "frekvencia");
  // The selected drive's state word is watched: its state stands beside the form's controls.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form_->StateStrip->isVisible(); }));
  EXPECT_EQ(Utf8(form_->StateStrip->text()), "Áll");

  // "Stop" ticked while drive 3 runs: it goes to drive 1 alone.
  form_->CheckBoxN(kStopBox)->setChecked(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->CheckBoxN(kStopBox)->isChecked(); }, 15000));
  // The selected value, the control setpoint of drive 1, follows the slider meanwhile.
  form_->ComboBox1->setCurrentIndex(ItemOf(DriveType::kNbe, Quantity::kControlSetpoint));
  form_->TrackBar1->setValue(2500);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form_->Label2->text() == "25,0Hz"; }, 15000))
      << Utf8(form_->Label2->text());
  form_->Timer1->stop();

  int commands = 0;
  for (const sim::Request& r : server_->Requests()) {
    if (r.IsIdlePoll()) continue;
    ++commands;
    EXPECT_EQ(r.address, 1) << sim::DescribeRequest(r);
  }
  EXPECT_GE(commands, 3) << "Stop on, Stop off and the setpoint";
  EXPECT_TRUE(server_->WithModelAt(3, [](sim::DriveModel& d) { return d.IsRunning(); }));
  EXPECT_FALSE(server_->WithModelAt(1, [](sim::DriveModel& d) { return d.IsRunning(); }));

  if (const QString path = qEnvironmentVariable("VFD_WATCH_PNG"); !path.isEmpty()) {
    watch_->resize(640, 260);
    watch_->Refresh();
    EXPECT_TRUE(watch_->grab().save(path)) << path.toStdString();
  }
}

// Drive 11 selected: the strip beside the controls says it is in fault, and why. With
// VFD_STATE_PNG set, the window is saved there as a picture (the manual's docs/state.png).
TEST_F(WatchOnABus, StateStripShowsTheSelectedDrivesFault) {
  form_->Logic().Watched().Add({11, DriveType::kNbe, kStateWordParameter});
  form_->Logic().Watched().Add({1, DriveType::kNbe, kStateWordParameter});
  form_->ComboBox3->setCurrentIndex(10);  // address 11
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return form_->StateStrip->text() == QString::fromUtf8("Hiba: Külső hiba 1."); }, 15000))
      << Utf8(form_->StateStrip->text());
  EXPECT_TRUE(form_->StateStrip->isVisible());
  form_->ComboBox3->setCurrentIndex(1);  // address 2: its state word is not watched
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->StateStrip->isVisible(); }));
  form_->ComboBox3->setCurrentIndex(10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->StateStrip->isVisible(); }));
  if (const QString path = qEnvironmentVariable("VFD_STATE_PNG"); !path.isEmpty()) {
    EXPECT_TRUE(form_->grab().save(path)) << path.toStdString();
  }
}

TEST_F(WatchOnABus, StateScanMarksTheAddressesThatDoNotAnswer) {
  watch_->Open();
  QTest::mouseClick(watch_->ScanButton(), Qt::LeftButton);
  ASSERT_EQ(watch_->Table()->rowCount(), 16);
  EXPECT_TRUE(WaitForCell(1, 0, "2 – nem válaszol")) << Cell(1, 0);
  EXPECT_TRUE(WaitForCell(10, kValueColumn, "Külső hiba 1.")) << Cell(10, kValueColumn);
  EXPECT_EQ(Cell(0, 0), "1");
  EXPECT_EQ(Cell(2, 0), "3");
  EXPECT_EQ(Cell(10, 0), "11");
}

}  // namespace
}  // namespace vfd
