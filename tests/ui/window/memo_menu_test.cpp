// The memos' right-click menu: the toolkit's entries and one that saves the memo's lines to
// a text file through the file dialog.

#include "ui/window/memo_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "engine/panel/form_description.h"
#include "form_fixture.h"
#include "qt_test_app.h"
#include "ui/widgets/qt_controls.h"
#include "when_shown.h"

namespace vfd {
namespace {

// Builds the QString from the view's pointer and explicit size as UTF-8, so the view needs no
// terminating null and the accented letters in the entry and title constants compare correctly.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A file that cannot be opened yields the marker text rather than an empty array, so the check for
// an empty saved file cannot pass when no file was written.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Before the widgets of the fixture.
struct WithApplication : ::testing::Test {
  // A base class is constructed before the derived fixture's members, so the QApplication exists
  // before the QPlainTextEdit below, and Qt requires that for any widget.
  WithApplication() { testing::TestApplication(); }
};

class MemoMenuTest : public WithApplication {
 protected:
  MemoMenuTest() {
    memo.resize(305, 161);
    lines.Add("02 30 34 35");
    lines.Add("Előre RS485táv");
    lines.Add("02 30 35 37");
  }
  QPlainTextEdit memo;
  // Members are built in declaration order, so memo exists before QtLines takes a reference to it.
  QtLines lines{memo, kMemoMaxLines};
  QTemporaryDir folder;
};

TEST_F(MemoMenuTest, SavesTheLinesAsUtf8OneALine) {
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("memo.txt");
  // Each line, the last included, ends in a newline, and the accented letters are written as their
  // UTF-8 bytes.
  ASSERT_TRUE(SaveLines(memo, path));
  EXPECT_EQ(FileBytes(path), QByteArray("02 30 34 35\nElőre RS485táv\n02 30 35 37\n"));

  QPlainTextEdit empty;
  // Saving an empty memo over the existing file leaves it empty, so SaveLines replaces the file
  // rather than appending to it.
  ASSERT_TRUE(SaveLines(empty, path));
  EXPECT_EQ(FileBytes(path), QByteArray());
  // A path inside a folder that does not exist makes SaveLines return false instead of creating
  // the folder.
  EXPECT_FALSE(SaveLines(memo, folder.filePath("no-such-folder/memo.txt")));
}

TEST_F(MemoMenuTest, TheToolkitsEntriesThenOursWhichAsksForTheFile) {
  ASSERT_TRUE(folder.isValid());
  std::unique_ptr<QMenu> menu(MemoMenu(memo, QPoint(5, 5)));
  const QList<QAction*> actions = menu->actions();
  ASSERT_GE(actions.size(), 3);
  // The count leaves out the last two actions, ours and the one before it, so at least two real
  // entries must come from the toolkit.
  EXPECT_GE(std::count_if(actions.begin(), actions.end() - 2,
                          [](QAction* a) { return !a->isSeparator(); }),
            2)
      << "copy, select all and the like";
  QAction* save = actions.last();
  EXPECT_EQ(save->text(), Text(kSaveLinesEntry));

  const QString path = folder.filePath("sent.txt");
  QString title;
  testing::WhenShown([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
                     [&](QWidget& widget) {
                       // The hook is set up before the trigger because the dialog is modal and
                       // trigger() would not return while it stays open; the predicate finds it as
                       // the active modal widget.
                       auto& dialog = static_cast<QFileDialog&>(widget);
                       title = dialog.windowTitle();
                       dialog.selectFile(path);
                       static_cast<QDialog&>(dialog).accept();  // as the Save button does
                     });
  save->trigger();
  EXPECT_EQ(title, Text(kSaveLinesTitle));
  // The entry writes exactly the bytes SaveLines wrote in the test above, so it saves through the
  // same path.
  EXPECT_EQ(FileBytes(path), QByteArray("02 30 34 35\nElőre RS485táv\n02 30 35 37\n"));
}

TEST(MemoMenuOnTheWindow, ARightClickOnEitherMemoShowsIt) {
  testing::TestForm form;
  form->show();
  for (QPlainTextEdit* memo : {form->Memo1, form->Memo2}) {
    emit memo->customContextMenuRequested(QPoint(10, 10));
    // The menu has to be the active popup right after the emit returns, so the window must not
    // show it with a blocking exec.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << memo->objectName().toStdString();
    EXPECT_EQ(menu->actions().last()->text(), Text(kSaveLinesEntry));
    // Closing it first means the next pass finds the second memo's menu, not the first one still
    // open.
    menu->close();
  }
}

}  // namespace
}  // namespace vfd
