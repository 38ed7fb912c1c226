#pragma once
// The memos' right-click menu: the toolkit's own entries (copy, select all, ...), then one
// that saves the memo's lines to a text file chosen in the usual file dialog.

#include <QPoint>
#include <QString>

class QMenu;
class QPlainTextEdit;

namespace vfd {

// From now on a right-click on the memo shows the menu.
void AddMemoMenu(QPlainTextEdit& memo);

// The menu for a right-click at `position` (in the memo's coordinates); the caller owns it.
QMenu* MemoMenu(QPlainTextEdit& memo, const QPoint& position);

// Writes the memo's lines to the file, UTF-8, each ended by a line break; false when the
// file cannot be written.
bool SaveLines(const QPlainTextEdit& memo, const QString& path);

}  // namespace vfd
