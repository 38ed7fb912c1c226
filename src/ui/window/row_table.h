#pragma once
// A read-only table of rows, one selected at a time, its columns as wide as their contents:
// as the watch table and the test window list theirs.

#include <QBrush>
#include <QString>
#include <QTableWidget>
#include <span>
#include <string_view>

namespace vfd {

QTableWidget* MakeRowTable(std::span<const std::string_view> columns, QWidget* parent);

// For a table rewritten several times a second: its columns are sized by FitColumns and
// ShowCell alone. Fitted by the toolkit, each change of a cell measures every cell of every
// column again, and the next change in the same pass measures them all once more.
void SizeColumnsByCaller(QTableWidget& table);
// Every column as wide as its widest text and its caption.
void FitColumns(QTableWidget& table);
// The cell's text and colour, each written only when it differs; its column widened when the
// new text needs more room than it has (never narrowed: that waits for FitColumns).
void ShowCell(QTableWidget& table, int row, int column, const QString& text,
              const QBrush& foreground);
// The cell's text bold or not, written only when it differs, its column widened as ShowCell
// widens it.
void ShowBold(QTableWidget& table, int row, int column, bool bold);

}  // namespace vfd
