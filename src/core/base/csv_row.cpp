/*
 * Appends one CSV row to a caller's string: each field first gets its separator unless it is the
 * first, and End pads the unwritten columns.
 */
#include "core/base/csv_row.h"

namespace vfd {

void CsvRow::Next() {
  if (column_ > 0) line_ += kCsvSeparator;
  ++column_;
}

CsvRow& CsvRow::Field(std::string_view text, bool quoted) {
  Next();
  if (quoted) {
    AppendCsvText(line_, text);
  } else {
    line_.append(text);
  }
  return *this;
}

CsvRow& CsvRow::Number(std::uint32_t number) {
  Next();
  AppendCsvNumber(line_, number);
  return *this;
}

CsvRow& CsvRow::To(std::size_t column) {
  while (column_ < column) Next();
  return *this;
}

void CsvRow::End() {
  // Three columns with one written: two more separators, ";;", before the line end.
  To(columns_);
  line_.append(kCsvLineEnd);
}

void AppendCsvTitle(std::string& line, std::string_view title) {
  CsvRow(line, 1).Text(title).End();
}

}  // namespace vfd
