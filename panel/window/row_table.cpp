/*
 * Creates an empty read-only table with one column per given header, for the caller to fill with
 * rows. Qt's parent-child ownership applies when a parent is given.
 */
#include "panel/window/row_table.h"

#include <QHeaderView>

#include "widgets/qt_text.h"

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
  // Columns take their contents' width, while the last one stretches over the rest of the table.
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

}  // namespace vfd
