#pragma once
// A read-only table of rows, one selected at a time, its columns as wide as their contents:
// as the watch table and the test window list theirs.

#include <QTableWidget>
#include <span>
#include <string_view>

namespace vfd {

QTableWidget* MakeRowTable(std::span<const std::string_view> columns, QWidget* parent);

}  // namespace vfd
