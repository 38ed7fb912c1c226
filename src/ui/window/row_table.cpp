#include "ui/window/row_table.h"

#include <QHeaderView>

#include "services/core_loop/qt_text.h"

namespace vfd {

QTableWidget* MakeRowTable(std::span<const std::string_view> columns, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  QStringList headers;
  for (auto column : columns) headers << QtText(column);
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

void SizeColumnsByCaller(QTableWidget& table) {
  // Fixed, as the fitted columns were: the user does not drag them either.
  table.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FitColumns(table);
}

namespace {

// The last column fills what the others leave, whatever its texts, as a fitted table's does.
bool Stretched(const QTableWidget& table, int column) {
  return table.horizontalHeader()->stretchLastSection() && column == table.columnCount() - 1;
}

}  // namespace

void FitColumns(QTableWidget& table) {
  for (int c = 0; c < table.columnCount(); ++c) {
    if (!Stretched(table, c)) table.resizeColumnToContents(c);
  }
}

namespace {

// The cell's column as wide as the cell needs, if it is narrower.
void WidenFor(QTableWidget& table, int row, int column) {
  if (Stretched(table, column)) return;
  // As the table measures a column: the cell's own size, and the grid's line.
  const int needed = table.sizeHintForIndex(table.model()->index(row, column)).width() +
                     (table.showGrid() ? 1 : 0);
  if (needed > table.columnWidth(column)) table.setColumnWidth(column, needed);
}

}  // namespace

void ShowCell(QTableWidget& table, int row, int column, const QString& text,
              const QBrush& foreground) {
  QTableWidgetItem* item = table.item(row, column);
  if (item->foreground() != foreground) item->setForeground(foreground);
  if (item->text() == text) return;
  item->setText(text);
  WidenFor(table, row, column);
}

void ShowBold(QTableWidget& table, int row, int column, bool bold) {
  QTableWidgetItem* item = table.item(row, column);
  QFont font = item->font();
  if (font.bold() == bold) return;
  font.setBold(bold);
  item->setFont(font);
  WidenFor(table, row, column);
}

}  // namespace vfd
