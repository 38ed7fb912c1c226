// The watch table's editing: rows moved, removed, saved and loaded back, a bad file refused
// with its reason; its refresh touching only the cells that change, its columns wide enough
// for their texts; and the state strip's colours for each state.

#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "ui/window/form_fixture.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/row_table.h"
#include "ui/window/state_strip.h"
#include "ui/window/tform1.h"
#include "ui/window/watch_texts.h"
#include "ui/window/watch_window.h"

namespace vfd::testing {
namespace {

constexpr DriveType kNbe = DriveType::kNbe;

std::vector<int> Addresses(const WatchList& list) {
  std::vector<int> addresses;
  for (const WatchRow& row : list.Rows()) addresses.push_back(row.entry.address);
  return addresses;
}

class WatchTable : public ::testing::Test {
 protected:
  WatchTable() {
    for (std::uint8_t a : {1, 3, 11}) list.Add({a, kNbe, 0});
    window.Open();
  }
  void SelectRow(int row) { window.Table()->setCurrentCell(row, 0); }

  QApplication& application = TestApplication();
  WatchList list;
  WatchWindow window{list, ","};
};

TEST_F(WatchTable, RowsMoveAndGoAsTheButtonsSay) {
  ASSERT_EQ(window.Table()->rowCount(), 3);
  SelectRow(2);
  QTest::mouseClick(window.UpButton(), Qt::LeftButton);
  EXPECT_EQ(Addresses(list), (std::vector<int>{1, 11, 3}));
  EXPECT_EQ(window.Table()->currentRow(), 1) << "the moved row stays selected";
  EXPECT_EQ(window.Table()->item(1, 0)->text(), "11");
  QTest::mouseClick(window.UpButton(), Qt::LeftButton);
  QTest::mouseClick(window.UpButton(), Qt::LeftButton);  // at the top already
  EXPECT_EQ(Addresses(list), (std::vector<int>{11, 1, 3}));
  QTest::mouseClick(window.DownButton(), Qt::LeftButton);
  EXPECT_EQ(Addresses(list), (std::vector<int>{1, 11, 3}));
  QTest::mouseClick(window.RemoveButton(), Qt::LeftButton);
  EXPECT_EQ(Addresses(list), (std::vector<int>{1, 3}));
  EXPECT_EQ(window.Table()->rowCount(), 2);
}

TEST_F(WatchTable, SavedListLoadsBackAndABadFileSaysWhy) {
  QTemporaryDir dir;
  const QString path = dir.filePath("watch.txt");
  ASSERT_TRUE(window.Save(path));
  list.Clear();
  list.Add({5, kNbe, 2});
  ASSERT_TRUE(window.Load(path));
  EXPECT_EQ(Addresses(list), (std::vector<int>{1, 3, 11}));
  EXPECT_EQ(window.Table()->rowCount(), 3);

  const QString bad = dir.filePath("bad.txt");
  std::ofstream(bad.toStdString()) << "1:2\n40:0\n";
  EXPECT_FALSE(window.Load(bad));
  EXPECT_EQ(Addresses(list), (std::vector<int>{1, 3, 11})) << "a bad file changes nothing";
  EXPECT_TRUE(window.MessageLabel()->text().contains("40:0"));
  EXPECT_FALSE(window.Load(dir.filePath("none.txt")));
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

// Sixteen rows, every one silent with nothing answered yet: texts that no time changes.
class WatchRefresh : public ::testing::Test {
 protected:
  WatchRefresh() {
    for (std::uint8_t a = 1; a <= 16; ++a) list.Add({a, kNbe, 0});
    MissAll();
    window.Open();
    // The test refreshes the table itself: the window's own refresh would rewrite the ages
    // between a measure of the table and that of its copy, on a slow machine.
    for (QTimer* timer : window.findChildren<QTimer*>()) timer->stop();
    window.Table()->setItemDelegate(&measures);
    QObject::connect(window.Table()->model(), &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& from, const QModelIndex& to) {
                       changed += (to.row() - from.row() + 1) * (to.column() - from.column() + 1);
                     });
  }
  void MissAll() {
    for (int i = 0; i < static_cast<int>(kRowSilentRequests); ++i) {
      for (const WatchRow& row : list.Rows()) {
        list.Heard(row.entry.address, row.entry.parameter, std::nullopt, Clock::now());
      }
    }
  }
  // A fresh value for every row: its value, age, rate, address and colour change.
  void AnswerAll() {
    for (const WatchRow& row : list.Rows()) {
      list.Heard(row.entry.address, row.entry.parameter, 0x0101, Clock::now());
    }
  }
  void Settle() {
    QApplication::processEvents();
    measures.measured = 0;
    changed = 0;
  }
  // The widths a table that fits its columns on every change gives the same texts; the last
  // column, which fills what the others leave, aside.
  std::vector<int> FittedWidths() {
    QTableWidget* shown = window.Table();
    QTableWidget* fitted = MakeRowTable(kWatchColumns, nullptr);
    fitted->setFont(shown->font());
    fitted->setRowCount(shown->rowCount());
    for (int r = 0; r < shown->rowCount(); ++r) {
      for (int c = 0; c < shown->columnCount(); ++c) {
        fitted->setItem(r, c, shown->item(r, c)->clone());
      }
    }
    fitted->resize(shown->size());
    fitted->show();
    QApplication::processEvents();
    std::vector<int> widths;
    for (int c = 0; c + 1 < fitted->columnCount(); ++c) widths.push_back(fitted->columnWidth(c));
    delete fitted;
    return widths;
  }
  std::vector<int> ShownWidths() const {
    std::vector<int> widths;
    for (int c = 0; c + 1 < window.Table()->columnCount(); ++c) {
      widths.push_back(window.Table()->columnWidth(c));
    }
    return widths;
  }

  using Clock = std::chrono::steady_clock;
  QApplication& application = TestApplication();
  WatchList list;
  WatchWindow window{list, ","};
  MeasureCount measures;
  int changed = 0;
};

TEST_F(WatchRefresh, OnlyTheCellsThatChangeAreRewrittenAndMeasured) {
  Settle();
  window.Refresh();
  QApplication::processEvents();
  EXPECT_EQ(changed, 0) << "nothing new, nothing rewritten";
  EXPECT_EQ(measures.measured, 0) << "nothing rewritten, nothing measured";
  EXPECT_EQ(window.Table()->item(0, 0)->text(), QString::fromUtf8("1 – nem válaszol"));
  const QBrush grey = window.palette().brush(QPalette::Disabled, QPalette::Text);
  EXPECT_EQ(window.Table()->item(0, 3)->foreground(), grey);

  AnswerAll();
  Settle();
  window.Refresh();
  QApplication::processEvents();
  EXPECT_GE(changed, 16 * 4) << "address, value, age and rate of every row, and their colour";
  // A table that fits every column on each change measures all its cells for each change of
  // a text: 5120 measures here.
  EXPECT_LE(measures.measured, changed) << "each changed cell measured once at most";
  const QBrush live = window.palette().brush(QPalette::Active, QPalette::Text);
  for (int c = 0; c < window.Table()->columnCount(); ++c) {
    EXPECT_EQ(window.Table()->item(15, c)->foreground(), live) << "column " << c;
  }
  EXPECT_EQ(window.Table()->item(15, 0)->text(), "16");
}

TEST_F(WatchRefresh, ColumnsGrowToTheirTextsAndFitThemWhenTheRowsChange) {
  EXPECT_EQ(ShownWidths(), FittedWidths()) << "as wide as their texts when opened";

  AnswerAll();  // the addresses' texts shrink, the values' and the ages' grow
  window.Refresh();
  const std::vector<int> fitted = FittedWidths();
  const std::vector<int> shown = ShownWidths();
  for (std::size_t c = 0; c < shown.size(); ++c) {
    EXPECT_GE(shown[c], fitted[c]) << "column " << c << ": every text fits";
  }

  list.Remove(15);
  window.Refresh();
  EXPECT_EQ(ShownWidths(), FittedWidths()) << "rows gone: fitted to the texts again";
  QApplication::processEvents();
  const QHeaderView* header = window.Table()->horizontalHeader();
  EXPECT_EQ(header->length(), window.Table()->viewport()->width())
      << "the last column fills the rest";

  QFont larger = window.font();
  larger.setPointSize(larger.pointSize() * 2);
  window.setFont(larger);
  EXPECT_EQ(ShownWidths(), FittedWidths()) << "another font: fitted to its texts";
}

struct StripCase {
  DriveGlance glance;
  const char* background;
  const char* text;
};

TEST(StateStrip, EachStateHasColoursOfItsOwnAndNothingHidesTheStrip) {
  TestApplication();
  QWidget parent;
  QLabel* strip = PlaceStateStrip(&parent);
  parent.show();
  EXPECT_FALSE(strip->isVisible());
  const StripCase cases[] = {
      {{DriveCondition::kStands, "Áll", false}, "#455a64", "Áll"},
      {{DriveCondition::kRuns, "Megy", false}, "#2e7d32", "Megy"},
      {{DriveCondition::kFault, "Hiba: Külső hiba 1.", false}, "#c62828", "Hiba: Külső hiba 1."},
      {{DriveCondition::kRuns, "Megy", true}, "#9e9e9e", "Megy – nem válaszol"},
  };
  for (const StripCase& c : cases) {
    ShowGlance(*strip, c.glance);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->text().toStdString(), c.text);
    EXPECT_TRUE(strip->styleSheet().contains(c.background)) << strip->styleSheet().toStdString();
  }
  ShowGlance(*strip, std::nullopt);
  EXPECT_FALSE(strip->isVisible());
}

TEST(StateStrip, CoversNoControlOfTheForm) {
  TestForm form;
  const QRect strip = form->StateStrip->geometry();
  for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == form->StateStrip || child->isWindow()) continue;
    EXPECT_FALSE(strip.intersects(child->geometry())) << child->objectName().toStdString();
  }
  EXPECT_TRUE(form->rect().contains(strip));
}

}  // namespace
}  // namespace vfd::testing
