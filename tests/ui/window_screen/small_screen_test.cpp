// The window on a screen smaller than the form: run once per screen (the platform reads its
// screens once per process), 800 x 480 and 1280 x 1024 at a scale of 2. The screen's size in
// device pixels comes in VFD_TEST_SCREEN, so that a run on another screen fails.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/panel/form_description.h"
#include "ui/trend/trend_window.h"
#include "ui/window/form_fixture.h"

namespace vfd {
namespace {

TEST(SmallScreen, WindowFitsScrollsAndKeepsTheStatusBarInView) {
  testing::TestForm form;
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.form.get()));
  const QScreen* screen = form->screen();
  ASSERT_NE(screen, nullptr);
  const QSize device = (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
  ASSERT_EQ(std::to_string(device.width()) + "x" + std::to_string(device.height()),
            std::getenv("VFD_TEST_SCREEN"));

  const QRect available = screen->availableGeometry();
  EXPECT_TRUE(available.contains(form->frameGeometry()))
      << form->frameGeometry().width() << "x" << form->frameGeometry().height();
  EXPECT_NE(form->minimumSize(), form->maximumSize()) << "it can be resized";
  EXPECT_EQ(form->maximumSize().boundedTo(QSize(kClientWidth, kClientHeight)),
            QSize(kClientWidth, kClientHeight))
      << "and made as large as the whole form";

  // The status bar stays in view, whole in height, below the scrolled form.
  const QRect bar(form->StatusBar1->mapTo(form.form.get(), QPoint(0, 0)), form->StatusBar1->size());
  EXPECT_TRUE(form->rect().contains(bar.bottomLeft())) << bar.y();
  EXPECT_EQ(bar.height(), kStatusBar1.height);
  EXPECT_EQ(bar.bottom(), form->rect().bottom());

  // Every control can be scrolled into view, at the form's own place and size (100 %).
  auto* scroll = form->findChild<QScrollArea*>("FormScroll");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->widget()->size(), QSize(kClientWidth, kStatusBar1.top));
  std::vector<QWidget*> controls{form->Memo1,     form->Memo2,     form->Edit1,     form->Label2,
                                 form->ComboBox1, form->TrackBar1, form->ComboBox3, form->Label5};
  for (int n = 1; n <= kCheckBoxCount; ++n) controls.push_back(form->CheckBoxN(n));
  for (QWidget* control : controls) {
    // Scrolled to its bottom edge, then to its top, it stands whole in view.
    const QPoint top = control->mapTo(scroll->widget(), QPoint(0, 0));
    scroll->ensureVisible(top.x(), top.y() + control->height(), 0, 1);
    scroll->ensureVisible(top.x(), top.y(), 0, 0);
    const QRect shown(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
    const QRect view = scroll->viewport()->rect();
    EXPECT_TRUE(view.contains(shown.topLeft()) &&
                (view.contains(shown.bottomRight()) || shown.height() > view.height()))
        << control->objectName().toStdString() << " at " << shown.y() << "+" << shown.height()
        << " in " << view.height() << " by " << view.width();
  }
  EXPECT_EQ(form->Memo1->geometry(), QRect(kMemo1.left, kMemo1.top, kMemo1.width, kMemo1.height));

  // The trend window too opens no larger than the screen.
  TrendWindow trend(",", form.form.get());
  trend.Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&trend));
  EXPECT_TRUE(available.contains(trend.frameGeometry()))
      << trend.frameGeometry().width() << "x" << trend.frameGeometry().height();
}

}  // namespace
}  // namespace vfd
