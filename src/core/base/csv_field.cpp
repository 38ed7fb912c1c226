/*
 * Builds CSV lines: text fields are always double-quoted with inner quotes doubled, numbers are
 * written as plain decimal digits, and CsvHeader joins quoted column names with kCsvSeparator and
 * ends the line with kCsvLineEnd.
 */
#include "core/base/csv_field.h"

#include <charconv>
#include <iterator>

namespace vfd {

void AppendCsvText(std::string& line, std::string_view text) {
  line += '"';
  for (const char c : text) {
    // Doubling the quote turns a"b into "a""b".
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

void AppendCsvNumber(std::string& line, std::uint32_t number) {
  // Ten characters hold the largest value, 4294967295, so to_chars always has room.
  char digits[10];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  line.append(digits, end);
}

std::string CsvHeader(std::span<const std::string_view> columns) {
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) line += kCsvSeparator;
    AppendCsvText(line, columns[i]);
  }
  return line.append(kCsvLineEnd);
}

}  // namespace vfd
