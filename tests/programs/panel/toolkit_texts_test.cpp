// The toolkit's own texts are Hungarian like the rest of the window, whatever the user's
// language.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <memory>

#include "programs/panel/toolkit_texts.h"
#include "ui/window/form_fixture.h"

namespace vfd {
namespace {

// Lists the menu's entry texts without separators, cutting each at the first tab so the shortcut
// shown after it is left out.
QStringList ActionTexts(QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) texts << action->text().section('\t', 0, 0);
  }
  return texts;
}

TEST(ToolkitTexts, ContextMenusOfTheMemosAndTheIntervalFieldAreHungarian) {
  // Fails when the toolkit's Hungarian translations are not installed, which the message names.
  ASSERT_TRUE(InstallHungarianToolkitTexts(testing::TestApplication()))
      << "install the qt6-translations-l10n package";
  testing::TestForm form;
  // The standard context menus are made on demand and owned by the caller, hence the unique_ptrs.
  const std::unique_ptr<QMenu> memo(form->Memo1->createStandardContextMenu());
  const std::unique_ptr<QMenu> field(form->Edit1->createStandardContextMenu());
  for (QMenu* menu : {memo.get(), field.get()}) {
    const QStringList texts = ActionTexts(*menu);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("&Visszavonás"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("&Másolás"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Összes kijelölése")))
        << texts.join('|').toStdString();
    // The English text must be absent, not just the Hungarian present.
    EXPECT_FALSE(texts.contains("&Undo"));
  }
}

}  // namespace
}  // namespace vfd
