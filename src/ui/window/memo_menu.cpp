/*
 * Gives a memo a custom context menu: the toolkit's standard entries plus one that asks for a file
 * and writes the memo's lines there through QSaveFile, with a warning on failure.
 */
#include "ui/window/memo_menu.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextBlock>
#include <string_view>

#include "engine/panel/form_description.h"
#include "services/core_loop/qt_text.h"

namespace vfd {

namespace {

void AskAndSave(QPlainTextEdit& memo) {
  const QString path = QFileDialog::getSaveFileName(&memo, QtText(kSaveLinesTitle), QString(),
                                                    QtText(kSaveLinesFilter));
  if (path.isEmpty()) return;  // cancelled
  if (!SaveLines(memo, path)) {
    QMessageBox::warning(&memo, QtText(kSaveLinesTitle), QtText(kSaveLinesFailed) + "\n" + path);
  }
}

}  // namespace

void AddMemoMenu(QPlainTextEdit& memo) {
  memo.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&memo, &QWidget::customContextMenuRequested, &memo,
                   [&memo](const QPoint& position) {
                     QMenu* menu = MemoMenu(memo, position);
                     // The menu pops up without blocking, so it deletes itself once closed.
                     menu->setAttribute(Qt::WA_DeleteOnClose);
                     // For a scroll area the request position is in viewport coordinates, so the
                     // viewport maps it to global ones.
                     menu->popup(memo.viewport()->mapToGlobal(position));
                   });
}

QMenu* MemoMenu(QPlainTextEdit& memo, const QPoint& position) {
  QMenu* menu = memo.createStandardContextMenu(position);
  menu->addSeparator();
  QObject::connect(menu->addAction(QtText(kSaveLinesEntry)), &QAction::triggered, &memo,
                   [&memo] { AskAndSave(memo); });
  return menu;
}

bool SaveLines(const QPlainTextEdit& memo, const QString& path) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
  // leaves any existing file as it was.
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray text;
  // The empty block the last line break leaves is no line.
  for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
    // Example: blocks "a", "b" and "" write "a\nb\n"; a last block holding text is still written,
    // with a break.
    if (!block.next().isValid() && block.text().isEmpty()) break;
    text += block.text().toUtf8() + '\n';
  }
  // A short write returns false before commit; the uncommitted temporary is discarded.
  return file.write(text) == text.size() && file.commit();
}

}  // namespace vfd
