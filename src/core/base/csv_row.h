#pragma once
// The one writer of the program's CSV rows (csv_field.h): fields in column order, a separator
// before each but the first, the columns not written left empty, the line end last. The run
// record and the trend export both write through it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/csv_field.h"

namespace vfd {

class CsvRow {
 public:
  // Appends a row of `columns` fields to `line`.
  CsvRow(std::string& line, std::size_t columns) : line_(line), columns_(columns) {}

  // The time column's text (LocalTimeText), bare.
  CsvRow& Time(std::string_view text) { return Field(text, false); }
  CsvRow& Text(std::string_view text) { return Field(text, true); }
  CsvRow& Number(std::uint32_t number);
  // A number as text with the locale's decimal separator, bare: the field separator is ';'.
  CsvRow& Decimal(std::string_view number) { return Field(number, false); }
  // Leaves the columns up to `column` empty.
  CsvRow& To(std::size_t column);
  // Leaves the rest empty and ends the line.
  void End();

 private:
  CsvRow& Field(std::string_view text, bool quoted);
  void Next();

  std::string& line_;
  std::size_t columns_;
  std::size_t column_ = 0;  // the next field's
};

// A row of one text before the header that says what the file holds.
void AppendCsvTitle(std::string& line, std::string_view title);

}  // namespace vfd
