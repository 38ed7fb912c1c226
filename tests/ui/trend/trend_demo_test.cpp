// The demo drive, served in-process as `--simulate` serves it, started and ramping to 50 Hz:
// the trend holds the ramp the drive ran, tick by tick. With VFD_TREND_PNG set, the window is
// saved there as a picture (the manual's docs/trend.png).

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "programs/common/simulated_drive.h"
#include "ui/trend/trend_window.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"

namespace vfd::testing {
namespace {

constexpr int kStartSwitch = 1;    // "Start Kapcsoló"
constexpr int kFiftyHertz = 5000;  // slider position: 500 tenths of a hertz
constexpr std::uint16_t kFifty = 500;

TEST(TrendDemo, DemoDriveRampingToFiftyHertzIsDrawnTickByTick) {
  TestApplication();
  auto drive = SimulatedDrive::Start(sim::DriveType::kNbe);
  ASSERT_TRUE(drive) << drive.Reason();
  TForm1 form(FormOptions{(*drive)->Path(), ","}, [](const OpenFailure&) {});
  TrendWindow* trend =
      AttachTrend(*form.Label2, ",", std::bind_front(&MainForm::AddTickObserver, &form.Logic()));
  form.show();
  trend->resize(860, 460);
  trend->Open();
  trend->SpanBox()->setCurrentIndex(0);  // 10 s
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.Logic().State().replyCounter >= 5; }, 10000));

  form.TrackBar1->setValue(kFiftyHertz);
  form.CheckBoxN(kStartSwitch)->setChecked(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.Label2->text() == "50,0Hz"; }, 20000))
      << form.Label2->text().toStdString();
  const std::uint32_t reached = form.Logic().State().tickCounter;
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.Logic().State().tickCounter >= reached + 10; }));
  form.Timer1->stop();

  const TrendModel& model = trend->Model();
  ASSERT_EQ(model.SeriesCount(), 1u);
  const TrendSeries& frequency = model.Series(0);
  EXPECT_EQ(frequency.Info().name, "frekvencia");
  std::vector<std::uint16_t> raws;
  for (std::size_t i = 0; i < frequency.Size(); ++i) raws.push_back(frequency[i].raw);
  EXPECT_EQ(raws.front(), 0);
  EXPECT_EQ(raws.back(), kFifty);
  EXPECT_TRUE(std::is_sorted(raws.begin(), raws.end())) << "the ramp only rises";
  // 10 Hz/s at 100 ms a tick: a step of 1 Hz a tick, not a jump.
  EXPECT_GE(std::set<std::uint16_t>(raws.begin(), raws.end()).size(), 40u);

  trend->Refresh();
  EXPECT_EQ(trend->Graph(0)->data()->size(), static_cast<int>(frequency.Size()));

  if (const QString path = qEnvironmentVariable("VFD_TREND_PNG"); !path.isEmpty()) {
    // The cursor halfway up the ramp, as the operator reads it.
    const auto half = std::lower_bound(raws.begin(), raws.end(), kFifty / 2);
    const double at = frequency[static_cast<std::size_t>(half - raws.begin())].ms / 1000.0;
    const QPointF point(trend->Plot()->xAxis->coordToPixel(at), trend->Plot()->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, point, trend->Plot()->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(trend->Plot(), &move);
    trend->Plot()->replot();
    EXPECT_TRUE(trend->grab().save(path)) << path.toStdString();
  }
}

}  // namespace
}  // namespace vfd::testing
