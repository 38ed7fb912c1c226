// The trend window on the real main window (headless): opened from the reply label's context
// menu, fed by the panel logic tick by tick over a pseudo-terminal, drawn, followed, paused,
// read with the cursor and exported.

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "ui/trend/trend_texts.h"
#include "ui/trend/trend_window.h"
#include "ui/window/form_fixture.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"
#include "util/frames.h"
#include "util/pty_pair.h"

namespace vfd::testing {
namespace {

std::string Utf8(const QString& text) {
  return text.toStdString();
}

// The menu the reply label shows for a right-click, as the operator gets it.
QMenu* RightClick(QLabel* label) {
  const QPoint at(label->width() / 2, label->height() / 2);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
  QApplication::sendEvent(label, &event);
  return label->findChild<QMenu*>();
}

void OpenFromMenu(TForm1& form) {
  QMenu* menu = RightClick(form.Label2);
  ASSERT_NE(menu, nullptr) << "no context menu on Label2";
  ASSERT_EQ(menu->actions().size(), 1);
  QAction* open = menu->actions().front();
  EXPECT_EQ(Utf8(open->text()), kOpenTrendText);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(open).center());
}

TEST(TrendWindow, OpensFromTheReplyLabelsMenuAndClosingItLeavesThePollingAlone) {
  TestForm form;
  form->show();
  TrendWindow* trend =
      AttachTrend(*form->Label2, ",", std::bind_front(&MainForm::AddTickObserver, &form->Logic()));
  EXPECT_FALSE(trend->isVisible());
  const QRect labelBefore = form->Label2->geometry();

  OpenFromMenu(*form);
  ASSERT_TRUE(QTest::qWaitFor([&] { return trend->isVisible(); }));
  EXPECT_EQ(form->Label2->geometry(), labelBefore);
  EXPECT_EQ(form->size(), QSize(601, 567));

  trend->close();
  EXPECT_FALSE(trend->isVisible());
  EXPECT_TRUE(form->isVisible());
  form->Timer1->start(5);
  const auto ticks = [&] { return form->Logic().State().tickCounter; };
  const std::uint32_t before = ticks();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks() >= before + 5; }));
  EXPECT_EQ(trend->Model().LastTickMs() > 0 || trend->Model().AnyTick(), true)
      << "the closed window still takes every tick";

  OpenFromMenu(*form);
  ASSERT_TRUE(QTest::qWaitFor([&] { return trend->isVisible(); }));
  form->Timer1->stop();
}

// The main window ticked by the test over a pseudo-terminal, its trend and its link on a clock
// the test sets: ticks 100 ms apart, as the timer has them.
class TrendOnWindow : public ::testing::Test {
 protected:
  TrendOnWindow() {
    TestApplication();
    form = std::make_unique<TForm1>(FormOptions{pty.path(), ","}, [](const OpenFailure&) {});
    form->Timer1->stop();
    form->Logic().SetClock(
        [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now)); });
    trend = AttachTrend(*form->Label2, ",",
                        std::bind_front(&MainForm::AddTickObserver, &form->Logic()));
    trend->SetClock([this] { return now; });
    Tick();  // the first tick opens the port
  }

  void Tick() {
    form->Logic().Timer1Timer();
    pty.ReceiveAvailable();
    now += 100;
  }
  // The value the next tick's request asks for; the drive's answer to it carries the same.
  void Ask(int parameter) { form->ComboBox1->setCurrentIndex(parameter); }
  void TickWith(int parameter, int value) {
    pty.Send(
        ReplyBytes(1, static_cast<std::uint8_t>(parameter), static_cast<std::uint16_t>(value)));
    ASSERT_TRUE(pty.WaitQueuedOnSlave(16));
    Tick();
  }

  std::vector<double> Values(std::size_t series) const {
    std::vector<double> values;
    const auto data = trend->Graph(series)->data();
    for (auto at = data->constBegin(); at != data->constEnd(); ++at) values.push_back(at->value);
    return values;
  }

  PtyPair pty;
  std::unique_ptr<TForm1> form;
  TrendWindow* trend = nullptr;
  std::uint32_t now = 0;
};

TEST_F(TrendOnWindow, DrawsRepliesWithGapsAndANewSeriesPerParameter) {
  trend->Open();
  trend->SpanBox()->setCurrentIndex(0);  // 10 s: a pixel is less than a tick
  TickWith(2, 100);                      // read at 100 ms
  TickWith(2, 150);                      // 200
  Tick();                                // 300: nothing came
  Ask(3);
  TickWith(2, 200);  // 400, asking for Imotor
  Ask(0);
  TickWith(3, 12);  // 500: Imotor
  trend->Refresh();

  ASSERT_EQ(trend->SeriesList()->count(), 2);
  EXPECT_EQ(Utf8(trend->SeriesList()->item(0)->text()), "frekvencia");
  EXPECT_EQ(Utf8(trend->SeriesList()->item(1)->text()), "Imotor");
  const std::vector<double> frequency = Values(0);
  ASSERT_EQ(frequency.size(), 4u);
  EXPECT_EQ(frequency[0], 10.0);
  EXPECT_EQ(frequency[1], 15.0);
  EXPECT_TRUE(std::isnan(frequency[2])) << "the silent tick breaks the line";
  EXPECT_EQ(frequency[3], 20.0);
  EXPECT_EQ(Values(1), std::vector<double>{1.2});
  EXPECT_EQ(Utf8(trend->Graph(0)->valueAxis()->label()), "Hz");
  EXPECT_EQ(Utf8(trend->Graph(1)->valueAxis()->label()), "A");
  EXPECT_EQ(trend->Plot()->legend->itemCount(), 2);

  // The cursor at 250 ms reads frekvencia between its samples of 200 and 400 ms: the line
  // breaks there, so no value; at 210 ms the one of 200 ms.
  const auto readAt = [&](double seconds) {
    const QPointF at(trend->Plot()->xAxis->coordToPixel(seconds), 50);
    QMouseEvent move(QEvent::MouseMove, at, trend->Plot()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(trend->Plot(), &move);
    return Utf8(trend->Readout()->text());
  };
  EXPECT_NE(readAt(0.150).find("frekvencia: 10,0Hz"), std::string::npos) << readAt(0.150);
  EXPECT_NE(readAt(0.300).find("frekvencia: nincs adat"), std::string::npos) << readAt(0.300);
  EXPECT_NE(readAt(0.400).find("Idő: 0,400 s"), std::string::npos) << readAt(0.400) << "|";

  // With "hide the old ones", a new series (the state word, as steps) hides the others.
  trend->HideOldBox()->setChecked(true);
  TickWith(0, 0x0080);
  trend->Refresh();
  ASSERT_EQ(trend->SeriesList()->count(), 3);
  EXPECT_EQ(trend->SeriesList()->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(trend->SeriesList()->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(trend->SeriesList()->item(2)->checkState(), Qt::Checked);
  EXPECT_FALSE(trend->Graph(0)->visible());
  EXPECT_EQ(trend->Graph(2)->lineStyle(), QCPGraph::lsStepLeft);
  const auto ticker = trend->Graph(2)->valueAxis()->ticker().dynamicCast<QCPAxisTickerText>();
  ASSERT_TRUE(ticker);
  EXPECT_EQ(Utf8(ticker->ticks().value(0.0)), "Megy");
  EXPECT_NE(readAt(0.600).find("Státusz: Megy"), std::string::npos) << readAt(0.600);
  EXPECT_EQ(Utf8(trend->Plot()->toolTip()).find('\n') != std::string::npos, true);
}

TEST_F(TrendOnWindow, FollowsTheNewestSpanUntilPausedAndSaysWhenTheDriveIsSilent) {
  trend->Open();
  trend->SpanBox()->setCurrentIndex(0);          // 10 s
  for (int i = 0; i < 300; ++i) TickWith(2, i);  // to 30 s
  trend->Refresh();
  EXPECT_DOUBLE_EQ(trend->Plot()->xAxis->range().upper, 30.0);
  EXPECT_DOUBLE_EQ(trend->Plot()->xAxis->range().lower, 20.0);
  EXPECT_EQ(Utf8(trend->SilenceLabel()->text()), "");

  // A turn of the wheel zooms and holds the picture.
  const QPointF centre = trend->Plot()->axisRect()->rect().center();
  QWheelEvent wheel(centre, trend->Plot()->mapToGlobal(centre), {}, {0, 120}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(trend->Plot(), &wheel);
  EXPECT_TRUE(trend->PauseButton()->isChecked());
  const QCPRange held = trend->Plot()->xAxis->range();
  EXPECT_LT(held.size(), 10.0);
  for (int i = 0; i < 20; ++i) Tick();  // two seconds of silence
  trend->Refresh();
  EXPECT_EQ(trend->Plot()->xAxis->range(), held);
  EXPECT_EQ(Utf8(trend->SilenceLabel()->text()), "Nincs válasz ennyi ideje: 2,0 s");

  // A double click follows again; "mind" shows it all.
  QMouseEvent click(QEvent::MouseButtonDblClick, centre, trend->Plot()->mapToGlobal(centre),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(trend->Plot(), &click);
  EXPECT_FALSE(trend->PauseButton()->isChecked());
  trend->Refresh();
  EXPECT_DOUBLE_EQ(trend->Plot()->xAxis->range().upper, 32.0);
  trend->SpanBox()->setCurrentIndex(3);
  trend->Refresh();
  EXPECT_DOUBLE_EQ(trend->Plot()->xAxis->range().lower, 0.0);
  EXPECT_DOUBLE_EQ(trend->Plot()->xAxis->range().upper, 32.0);
  EXPECT_EQ(Values(0).size(), 300u);
}

TEST_F(TrendOnWindow, ExportsTheTickedSeriesAsCsvAndThePictureAsPng) {
  Ask(3);
  TickWith(2, 500);
  Ask(2);
  TickWith(3, 12);
  TickWith(2, 501);
  trend->Open();
  trend->SeriesList()->item(1)->setCheckState(Qt::Unchecked);  // Imotor left out
  trend->SetPortName([] { return std::string("/dev/ttyUSB0"); });

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString csvPath = dir.filePath("trend ő.csv");
  ASSERT_TRUE(trend->ExportCsv(csvPath));
  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray bytes = csv.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a spreadsheet takes it for UTF-8";
  QStringList rows = QString::fromUtf8(bytes).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 4);
  // The title: the drive, the port, the span from the trend's start to its last tick.
  const QRegularExpression title(
      R"re(^"Trend – hajtás: NBE/NBK/NBT, cím: 1; port: /dev/ttyUSB0; (\S+) – (\S+)"$)re");
  const QRegularExpressionMatch titled = title.match(rows[0]);
  ASSERT_TRUE(titled.hasMatch()) << Utf8(rows[0]);
  EXPECT_LE(titled.captured(1), titled.captured(2));
  rows.removeFirst();
  EXPECT_EQ(Utf8(rows[0]), R"("idő";"ütem";"paraméter";"nyers érték";"érték";"egység";"szöveg")");
  const QStringList first = rows[1].split(';');
  ASSERT_EQ(first.size(), 7);
  // Local time with milliseconds and the offset from UTC.
  EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d$)")
                  .match(first[0])
                  .hasMatch())
      << Utf8(first[0]);
  EXPECT_EQ(Utf8(first.mid(1).join(';')), R"(1;"frekvencia";500;50,0;"Hz";"50,0Hz")");
  EXPECT_EQ(Utf8(rows[2].section(';', 1)), R"(3;"frekvencia";501;50,1;"Hz";"50,1Hz")");

  const QString pngPath = dir.filePath("trend.png");
  const int layoutRows = trend->Plot()->plotLayout()->rowCount();
  ASSERT_TRUE(trend->ExportPng(pngPath));
  const QImage picture(pngPath);
  EXPECT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), trend->Plot()->size());
  // The title is drawn above the plot, where the window's own plot has nothing.
  const auto inkInTopBand = [](const QImage& image) {
    int ink = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
        if (image.pixel(x, y) != image.pixel(0, 0)) ++ink;
      }
    }
    return ink;
  };
  EXPECT_GT(inkInTopBand(picture), inkInTopBand(trend->Plot()->toPixmap().toImage()) + 200)
      << "the window shows no title";
  EXPECT_EQ(trend->Plot()->plotLayout()->rowCount(), layoutRows) << "and keeps its layout";

  EXPECT_FALSE(trend->ExportCsv(dir.filePath("no such folder/trend.csv")));
}

// A dark theme gets a dark plot with light text, the axes of later series too.
TEST_F(TrendOnWindow, PlotFollowsThePalette) {
  QPalette dark = trend->palette();
  dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  dark.setColor(QPalette::Text, QColor(0xDD, 0xDD, 0xDD));
  trend->setPalette(dark);
  Ask(0);
  TickWith(0, 0x80);  // the state word: an axis of its own, added now
  trend->Open();
  trend->Refresh();
  const QImage picture = trend->Plot()->toPixmap().toImage();
  EXPECT_EQ(QColor(picture.pixel(1, 1)), QColor(0x1E, 0x1E, 0x1E));
  for (QCPAxis* axis : trend->Plot()->axisRect()->axes()) {
    EXPECT_EQ(axis->tickLabelColor(), QColor(0xDD, 0xDD, 0xDD));
  }
  EXPECT_EQ(trend->Plot()->legend->textColor(), QColor(0xDD, 0xDD, 0xDD));
}

}  // namespace
}  // namespace vfd::testing
