// The record's messages in the window: on standard error, and in a field of the status bar
// that leaves the panel's own text its room.

#include "programs/panel/record_message.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <string>
#include <vector>

#include "engine/panel/form_description.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"

namespace vfd {
namespace {

TEST(RecordStatus, EachMessageOnStandardErrorTheNewestInTheStatusBar) {
  testing::TestApplication();
  TForm1 form(FormOptions{"/dev/null", "."}, [](const OpenFailure&) {});
  QLabel& panel = *form.statusPanels.back();
  RecordStatus status(panel);
  const QLabel& field = status.Field();
  // In the panel, right of the longest text the panel shows itself.
  const int text = panel.fontMetrics().horizontalAdvance(QString::fromUtf8(kStatusPanels.back()));
  EXPECT_EQ(field.parentWidget(), &panel);
  EXPECT_GT(field.x(), panel.contentsRect().left() + text);
  EXPECT_LE(field.geometry().right(), panel.contentsRect().right());
  EXPECT_GT(field.width(), 50);
  EXPECT_TRUE(field.text().isEmpty());

  const std::vector<std::string> messages{
      "a futási napló írása nem sikerült: /tmp/run.csv: megtelt a lemez",
      "a futási napló írása újra sikerül: /tmp/run.csv: kimaradt a naplóból 3 ütem: 7–9"};
  ::testing::internal::CaptureStderr();
  status.Show({messages[0]});
  status.Show({});
  status.Show({messages[1]});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "drive-panel: " + messages[0] + "\ndrive-panel: " + messages[1] + "\n");
  // The newest, as much of it as fits; every one in the tool tip.
  const QString newest = QString::fromStdString(messages[1]);
  EXPECT_FALSE(field.text().isEmpty());
  EXPECT_LE(field.fontMetrics().horizontalAdvance(field.text()), field.width());
  EXPECT_TRUE(newest.startsWith(field.text().chopped(1))) << field.text().toStdString();
  EXPECT_EQ(field.toolTip(), QString::fromStdString(messages[0] + "\n" + messages[1]));
}

}  // namespace
}  // namespace vfd
