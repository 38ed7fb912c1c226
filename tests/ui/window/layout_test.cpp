// The window's layout: every control where the form puts it, the window's own settings,
// and captions that fit their controls in the chosen face.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

#include "core/protocol/reply_text.h"
#include "engine/panel/status_help.h"
#include "form_fixture.h"
#include "ui/window/form_fonts.h"
#include "ui/window/window_icon.h"

namespace vfd {
namespace {

using testing::TestForm;

struct Place {
  const char* name;
  const char* parent;
  int left, top, width, height;
};

// clang-format off
constexpr Place kPlaces[] = {
    {"GroupBox3", "Form1", 16, 8, 361, 321},
    {"GroupBox4", "Form1", 392, 8, 193, 81},
    {"ComboBox3", "GroupBox4", 24, 24, 145, 21},
    {"ComboBox4", "GroupBox4", 24, 48, 145, 21},
    {"GroupBox1", "Form1", 392, 104, 193, 121},
    {"ComboBox2", "GroupBox1", 24, 24, 145, 21},
    {"TrackBar1", "GroupBox1", 16, 48, 161, 33},
    {"Label1", "GroupBox1", 46, 88, 100, 16},
    {"GroupBox2", "Form1", 392, 240, 193, 89},
    {"ComboBox1", "GroupBox2", 24, 24, 145, 21},
    {"Label2", "GroupBox2", 4, 56, 183, 24},
    {"Label5", "Form1", 16, 336, 167, 13},
    {"Edit1", "Form1", 192, 336, 49, 21},
    {"CheckBox35", "Form1", 248, 336, 65, 17},
    {"Label3", "Form1", 16, 360, 113, 13},
    {"Label4", "Form1", 328, 360, 122, 13},
    {"Memo1", "Form1", 16, 376, 305, 161},
    {"Memo2", "Form1", 328, 376, 257, 161},
    {"StatusBar1", "Form1", 0, 548, 601, 19},
    {"CheckBox1", "GroupBox3", 16, 24, 89, 17},
    {"CheckBox2", "GroupBox3", 16, 48, 105, 17},
    {"CheckBox3", "GroupBox3", 16, 72, 65, 17},
    {"CheckBox4", "GroupBox3", 16, 96, 89, 17},
    {"CheckBox5", "GroupBox3", 16, 120, 89, 17},
    {"CheckBox6", "GroupBox3", 16, 144, 89, 17},
    {"CheckBox7", "GroupBox3", 16, 168, 89, 17},
    {"CheckBox8", "GroupBox3", 16, 192, 89, 17},
    {"CheckBox9", "GroupBox3", 16, 216, 89, 17},
    {"CheckBox10", "GroupBox3", 16, 240, 89, 17},
    {"CheckBox11", "GroupBox3", 16, 264, 89, 17},
    {"CheckBox12", "GroupBox3", 136, 24, 89, 17},
    {"CheckBox13", "GroupBox3", 136, 48, 89, 17},
    {"CheckBox14", "GroupBox3", 136, 72, 111, 17},
    {"CheckBox15", "GroupBox3", 136, 96, 89, 17},
    {"CheckBox16", "GroupBox3", 136, 120, 89, 17},
    {"CheckBox17", "GroupBox3", 136, 144, 89, 17},
    {"CheckBox18", "GroupBox3", 136, 168, 89, 17},
    {"CheckBox19", "GroupBox3", 136, 192, 89, 17},
    {"CheckBox20", "GroupBox3", 136, 216, 89, 17},
    {"CheckBox21", "GroupBox3", 136, 240, 89, 17},
    {"CheckBox22", "GroupBox3", 136, 264, 100, 17},
    {"CheckBox23", "GroupBox3", 251, 24, 89, 17},
    {"CheckBox24", "GroupBox3", 251, 48, 89, 17},
    {"CheckBox25", "GroupBox3", 251, 72, 100, 17},
    {"CheckBox26", "GroupBox3", 251, 96, 100, 17},
    {"CheckBox27", "GroupBox3", 251, 120, 89, 17},
    {"CheckBox28", "GroupBox3", 251, 144, 89, 17},
    {"CheckBox29", "GroupBox3", 251, 168, 89, 17},
    {"CheckBox30", "GroupBox3", 251, 192, 89, 17},
    {"CheckBox31", "GroupBox3", 251, 216, 89, 17},
    {"CheckBox32", "GroupBox3", 251, 240, 89, 17},
    {"CheckBox33", "GroupBox3", 251, 264, 89, 17},
    {"CheckBox34", "GroupBox3", 251, 288, 89, 17},
    {"CheckBox36", "GroupBox3", 88, 72, 49, 17},
};
// clang-format on

TEST(Layout, EveryControlStandsAtItsPlaceInItsParent) {
  TestForm form;
  for (const Place& place : kPlaces) {
    auto* widget = form->findChild<QWidget*>(place.name);
    ASSERT_NE(widget, nullptr) << place.name;
    EXPECT_EQ(widget->parentWidget()->objectName(), place.parent) << place.name;
    EXPECT_EQ(widget->geometry(), QRect(place.left, place.top, place.width, place.height))
        << place.name;
  }
}

TEST(Layout, WindowIsFixedCentredAndCaptioned) {
  TestForm form;
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Dravomat  Verzió: 070326"));
  EXPECT_EQ(form->size(), QSize(601, 567));
  EXPECT_EQ(form->minimumSize(), QSize(601, 567));
  EXPECT_EQ(form->maximumSize(), QSize(601, 567));
  const Qt::WindowFlags flags = form->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  const QRect screen = form->screen()->availableGeometry();
  EXPECT_LE((form->geometry().center() - screen.center()).manhattanLength(), 2);
  EXPECT_EQ(WindowIconImage().size(), QSize(32, 32));
  EXPECT_FALSE(form->windowIcon().isNull());
}

TEST(Layout, StatusPanelsHaveTheirWidthsAndTheLastReachesTheEnd) {
  TestForm form("COM1");
  const int lefts[] = {0, 50, 150, 250, 350};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(form->statusPanels[i]->x(), lefts[i]) << i;
  }
  EXPECT_EQ(form->statusPanels[4]->geometry().right(), 598);  // the gap before the end
}

// A /dev/serial/by-id name is long: shortened in the middle, whole in the tool tip, and
// the counters keep their places.
TEST(Layout, LongPortPathIsShortenedAndEveryPanelStaysInView) {
  const std::string path = "/dev/serial/by-id/usb-FTDI_USB_RS485_Cable_FT4ABCDE-if00-port0-extra-x";
  ASSERT_EQ(path.size(), 70u);
  TestForm form(path);
  const int lefts[] = {0, 50, 150, 250, 350};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(form->statusPanels[i]->x(), lefts[i]) << i;
    EXPECT_LT(form->statusPanels[i]->geometry().right(), form->width()) << i;
  }
  QLabel* panel = form->statusPanels[0];
  EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width());
  EXPECT_TRUE(panel->text().startsWith("/dev"));
  EXPECT_TRUE(panel->text().endsWith("x"));
  // After what the panel holds: the whole path.
  const std::string help(kStatusPanelHelp[0]);
  EXPECT_EQ(panel->toolTip().toStdString(), help + "\n" + path);

  TestForm shortName("COM1");
  EXPECT_EQ(shortName->statusPanels[0]->text(), "COM1");
  EXPECT_EQ(shortName->statusPanels[0]->toolTip().toStdString(), help);
}

TEST(Layout, WindowIsPlacedWithItsTitleBarOnTheScreen) {
  const QSize window(601, 567);
  struct Row {
    QRect screen;
    QPoint expected;
  } rows[] = {
      {{0, 0, 1920, 1080}, {659, 256}},  // centred
      {{0, 0, 800, 480}, {99, 0}},       // lower than the window: top edge on the screen
      {{0, 32, 480, 448}, {0, 32}},      // smaller both ways, below a top panel
      {{1920, 0, 1280, 1024}, {2259, 228}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PlaceOnScreen(window, row.screen), row.expected)
        << row.screen.width() << "x" << row.screen.height();
  }
}

TEST(Layout, ControlsAndTheirStartingSettings) {
  TestForm form;
  EXPECT_EQ(form->TrackBar1->orientation(), Qt::Horizontal);
  EXPECT_EQ(form->TrackBar1->minimum(), 0);
  EXPECT_EQ(form->TrackBar1->maximum(), 10000);
  EXPECT_EQ(form->TrackBar1->tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(form->TrackBar1->tickInterval(), 1000);
  EXPECT_EQ(form->TrackBar1->singleStep(), 1);
  EXPECT_EQ(form->TrackBar1->pageStep(), 2);
  for (QComboBox* box : {form->ComboBox1, form->ComboBox2, form->ComboBox3, form->ComboBox4}) {
    EXPECT_TRUE(box->isEditable()) << box->objectName().toStdString();
    EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
  }
  EXPECT_EQ(form->ComboBox1->maxVisibleItems(), 34);
  EXPECT_EQ(form->ComboBox2->maxVisibleItems(), 8);
  EXPECT_EQ(form->ComboBox3->maxVisibleItems(), 16);
  EXPECT_EQ(form->ComboBox4->maxVisibleItems(), 8);
  for (QPlainTextEdit* memo : {form->Memo1, form->Memo2}) {
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  }
  for (QLabel* label : {form->Label1, form->Label2}) {
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(QFontInfo(label->font()).fixedPitch());
  }
  EXPECT_EQ(form->Label2->font().pixelSize(), 24);
  // Label1 is too low for the digits and a comma's tail at 24 px.
  EXPECT_LT(form->Label1->font().pixelSize(), 24);
  EXPECT_GE(form->Label1->font().pixelSize(), 18);
}

TEST(Layout, TabOrderFollowsTheForm) {
  TestForm form;
  std::vector<QWidget*> expected{form->TrackBar1, form->ComboBox2, form->ComboBox1};
  for (int n = 1; n <= 34; ++n) expected.push_back(form->CheckBoxN(n));
  for (QWidget* widget :
       {static_cast<QWidget*>(form->CheckBoxN(36)), static_cast<QWidget*>(form->ComboBox3),
        static_cast<QWidget*>(form->ComboBox4), static_cast<QWidget*>(form->Memo1),
        static_cast<QWidget*>(form->Memo2), static_cast<QWidget*>(form->CheckBoxN(35)),
        static_cast<QWidget*>(form->Edit1)}) {
    expected.push_back(widget);
  }
  // The chain also holds what takes no tab focus (labels, group boxes, a drop-down's
  // line edit); among the tab stops the order must be the form's.
  const auto isStop = [&](QWidget* w) {
    return std::find(expected.begin(), expected.end(), w) != expected.end();
  };
  for (std::size_t i = 1; i < expected.size(); ++i) {
    QWidget* next = expected[i - 1]->nextInFocusChain();
    while (!isStop(next)) next = next->nextInFocusChain();
    EXPECT_EQ(next, expected[i]) << expected[i - 1]->objectName().toStdString();
  }
}

// The rows of an image that hold anything but its background, first and last.
std::pair<int, int> InkedRows(const QImage& image) {
  const QRgb background = image.pixel(0, 0);
  int first = -1;
  int last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

// Label1 is lower than a line of its face; digits and separators must still show whole,
// centred.
TEST(Layout, ValueDigitsShowWholeInTheirLabels) {
  TestForm form;
  const QString text = "0,5.9";  // narrower than Label1
  for (QLabel* label : {form->Label1, form->Label2}) {
    const std::string name = label->objectName().toStdString();
    QImage free(400, 80, QImage::Format_RGB32);
    free.fill(Qt::white);
    {
      QPainter painter(&free);
      painter.setFont(label->font());
      painter.drawText(10, 50, text);
    }
    const auto [freeTop, freeBottom] = InkedRows(free);
    ASSERT_GE(freeTop, 0) << name;
    label->setText(text);
    const QImage image = label->grab().toImage();
    const auto [top, bottom] = InkedRows(image);
    ASSERT_GE(top, 0) << name;
    EXPECT_EQ(bottom - top, freeBottom - freeTop) << name;  // no row lost
    EXPECT_LE(std::abs(top - (image.height() - 1 - bottom)), 1) << name;
  }
}

// The form's face comes with the set-up's fonts-liberation; in it no caption is cut.
TEST(Layout, EveryCaptionFitsItsControl) {
  TestForm form;
  ASSERT_EQ(QFontInfo(form->font()).family(), QString::fromUtf8(kFormFontFamily.data()))
      << "the narrow face is missing: install the fonts-liberation package";
  for (QCheckBox* box : form->findChildren<QCheckBox*>()) {
    EXPECT_LE(box->sizeHint().width(), box->width()) << box->text().toStdString();
  }
  for (QLabel* label : {form->Label3, form->Label4, form->Label5}) {
    EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
  }
  for (QGroupBox* group : form->findChildren<QGroupBox*>()) {
    EXPECT_LE(group->minimumSizeHint().width(), group->width()) << group->title().toStdString();
  }
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.form.get()));
  for (QComboBox* box : {form->ComboBox1, form->ComboBox2, form->ComboBox4}) {
    for (int i = 0; i < box->count(); ++i) {
      const int text = box->fontMetrics().horizontalAdvance(box->itemText(i));
      EXPECT_LE(text, box->lineEdit()->width()) << box->itemText(i).toStdString();
    }
  }
}

// What the panel says of a reply outside its tables must show whole, number included: the
// widest of each kind, at the reply label's large face.
TEST(Layout, TextsForRepliesOutsideTheTablesFitTheReplyLabel) {
  TestForm form;
  const QFontMetrics metrics(form->Label2->font());
  const Reply widest[] = {
      {0, 0x0040 | 63},  // fault code past the table
      {0, 0x0080 | 63},  // state code past the table, running
      {1, 0x0000 | 63},  // control source past the table, reverse
      {255, 65535},      // no parameter selected
  };
  for (const Reply& reply : widest) {
    const QString text = QString::fromStdString(ReplyText(reply, DriveType::kRza, ","));
    EXPECT_LE(metrics.horizontalAdvance(text), form->Label2->width()) << text.toStdString();
  }
}

// Every text the reply label can take from the tables (state and mode words of every
// code), and the setpoint label's widest, show whole: a text too wide for its label gets
// a smaller face, a text that fits keeps the large one.
TEST(Layout, EveryTableTextShowsWholeInTheValueLabels) {
  TestForm form;
  const FormControls& controls = form->Logic().Controls();
  std::set<std::string> texts;
  for (DriveType type : {DriveType::kRza, DriveType::kNbe}) {
    for (unsigned parameter : {0u, 1u}) {
      for (unsigned value = 0; value < 256; ++value) {
        texts.insert(ReplyText(
            {static_cast<std::uint8_t>(parameter), static_cast<std::uint16_t>(value)}, type, ","));
      }
    }
  }
  QLabel* label = form->Label2;
  const QFont large = label->font();
  int shrunk = 0;
  for (const std::string& text : texts) {
    const bool fits = QFontMetrics(large).horizontalAdvance(QString::fromStdString(text)) <=
                      label->contentsRect().width();
    controls.Label2.SetCaption(text);
    const int advance = QFontMetrics(label->font()).horizontalAdvance(label->text());
    EXPECT_LE(advance, label->contentsRect().width()) << text;
    EXPECT_GE(label->font().pixelSize(), 12) << text;
    EXPECT_EQ(label->font().pixelSize() == large.pixelSize(), fits) << text;
    shrunk += fits ? 0 : 1;
  }
  EXPECT_GT(shrunk, 0);  // "Előre RS485táv" and its kin are wider than the label
  const int largeFace = large.pixelSize();
  controls.Label2.SetCaption("50,0Hz");
  EXPECT_EQ(form->Label2->font().pixelSize(), largeFace);

  const int setpointFace = form->Label1->font().pixelSize();
  controls.Label1.SetCaption("1,00E+003s");
  EXPECT_LE(QFontMetrics(form->Label1->font()).horizontalAdvance(form->Label1->text()),
            form->Label1->contentsRect().width());
  controls.Label1.SetCaption("100,0Hz");
  EXPECT_EQ(form->Label1->font().pixelSize(), setpointFace);
}

// The value labels are drawn on their group box's own face, with no band of another
// shade around the digits.
TEST(Layout, ValueLabelsShowTheirGroupBoxFace) {
  TestForm form;
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.form.get()));
  for (QLabel* label : {form->Label1, form->Label2}) {
    const QImage image = label->parentWidget()->grab().toImage();
    const QRect place = label->geometry();
    const QColor face = image.pixelColor(place.left() + 2, place.top() - 2);
    const QColor inside = image.pixelColor(place.left() + 2, place.top() + 2);
    EXPECT_EQ(inside, face) << label->objectName().toStdString();
  }
}

}  // namespace
}  // namespace vfd
