// The address box says when its text is no address; the slider's ticks stand out on a dark
// theme.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "engine/panel/form_description.h"
#include "form_fixture.h"

namespace vfd {
namespace {

TEST(AddressBox, ATextThatIsNoAddressIsMarkedAndStillPollsAddressZero) {
  testing::TestForm form;
  form->Logic().Timer1Timer();  // the first tick selects "1"
  QComboBox* box = form->ComboBox3;
  const QColor normal = box->palette().color(QPalette::Text);
  EXPECT_TRUE(box->toolTip().isEmpty());

  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), "17");
  EXPECT_EQ(box->palette().color(QPalette::Text), QColor(kWrongEntryColour));
  EXPECT_TRUE(box->toolTip().contains("„17”")) << box->toolTip().toStdString();
  form->Logic().Timer1Timer();
  EXPECT_EQ(form->Logic().State().driveAddress, 0) << "the form's rule stays";

  box->setCurrentIndex(4);
  EXPECT_EQ(box->palette().color(QPalette::Text), normal);
  EXPECT_TRUE(box->toolTip().isEmpty());
  form->Logic().Timer1Timer();
  EXPECT_EQ(form->Logic().State().driveAddress, 5);
}

TEST(TrackBar, TicksStandOutOnADarkTheme) {
  testing::TestForm form;
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
  dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
  QSlider* slider = form->TrackBar1;
  slider->setPalette(dark);
  const QImage image = slider->grab().toImage();
  // Light pixels below the groove's middle, where the ticks are: a column or more per tick.
  int lightColumns = 0;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = image.height() / 2; y < image.height(); ++y) {
      if (QColor(image.pixel(x, y)).lightness() > 180) {
        ++lightColumns;
        break;
      }
    }
  }
  EXPECT_GE(lightColumns, kTrackBarMax / kTrackBarTick + 1);
}

}  // namespace
}  // namespace vfd
