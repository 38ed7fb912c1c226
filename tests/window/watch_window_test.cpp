// The watch table's editing: rows moved, removed, saved and loaded back, a bad file refused
// with its reason; and the state strip's colours for each state.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "panel/window/state_strip.h"
#include "panel/window/tform1.h"
#include "panel/window/watch_window.h"
#include "window/form_fixture.h"
#include "window/qt_test_app.h"

namespace vfd::testing {
namespace {

constexpr DriveType kNbe = DriveType::kNbe;

// The rows' addresses in list order, for comparing the list after each edit.
std::vector<int> Addresses(const WatchList& list) {
  std::vector<int> addresses;
  for (const WatchRow& row : list.Rows()) addresses.push_back(row.entry.address);
  return addresses;
}

class WatchTable : public ::testing::Test {
 protected:
  WatchTable() {
    // Three rows, with addresses 1, 3 and 11, are in the list before the window opens.
    for (std::uint8_t a : {1, 3, 11}) list.Add({a, kNbe, 0});
    window.Open();
  }
  void SelectRow(int row) { window.Table()->setCurrentCell(row, 0); }

  // Declared before the window, so the application exists when WatchWindow is built.
  QApplication& application = TestApplication();
  WatchList list;
  WatchWindow window{list, ","};
};

TEST_F(WatchTable, RowsMoveAndGoAsTheButtonsSay) {
  ASSERT_EQ(window.Table()->rowCount(), 3);
  // Row 2 holds 11. Up gives 1, 11, 3; the next Up gives 11, 1, 3, and the one after changes
  // nothing. Down then gives 1, 11, 3, and Remove takes the selected 11.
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
  // The list is changed before loading, so the 5 being gone afterwards shows that Load replaces
  // the rows.
  list.Clear();
  list.Add({5, kNbe, 2});
  ASSERT_TRUE(window.Load(path));
  EXPECT_EQ(Addresses(list), (std::vector<int>{1, 3, 11}));
  EXPECT_EQ(window.Table()->rowCount(), 3);

  const QString bad = dir.filePath("bad.txt");
  // The second line is refused, and the whole load with it: the list keeps its rows, and the
  // message quotes that line.
  std::ofstream(bad.toStdString()) << "1:2\n40:0\n";
  EXPECT_FALSE(window.Load(bad));
  EXPECT_EQ(Addresses(list), (std::vector<int>{1, 3, 11})) << "a bad file changes nothing";
  EXPECT_TRUE(window.MessageLabel()->text().contains("40:0"));
  // A missing file is refused too.
  EXPECT_FALSE(window.Load(dir.filePath("none.txt")));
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
  // The strip stays hidden until the first glance.
  EXPECT_FALSE(strip->isVisible());
  // The last case sets the glance's third field: grey, and a suffix on the text, whatever the
  // condition.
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
  // No glance hides the strip again.
  ShowGlance(*strip, std::nullopt);
  EXPECT_FALSE(strip->isVisible());
}

TEST(StateStrip, CoversNoControlOfTheForm) {
  TestForm form;
  const QRect strip = form->StateStrip->geometry();
  for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Top-level windows are skipped; the other children's geometries are in the form's
    // coordinates, as the strip's is.
    if (child == form->StateStrip || child->isWindow()) continue;
    EXPECT_FALSE(strip.intersects(child->geometry())) << child->objectName().toStdString();
  }
  // The strip also lies wholly inside the form.
  EXPECT_TRUE(form->rect().contains(strip));
}

}  // namespace
}  // namespace vfd::testing
