#pragma once
// Reads a run record back as a spreadsheet would: rows of fields, ';' between them, quoted
// fields with their doubled quotes, CR LF line ends, a byte order mark before the header.

#include <string>
#include <string_view>
#include <vector>

#include "util/file_contents.h"

namespace vfd::testing {

using CsvRow = std::vector<std::string>;

// The rows of a text; a row cut off in the middle of its line (no line end) is dropped and
// counted in `cut`.
inline std::vector<CsvRow> ParseCsv(std::string_view text, int* cut = nullptr) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (text.starts_with(kMark)) text.remove_prefix(kMark.size());
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  bool quoted = false;
  bool wasQuoted = false;
  if (cut != nullptr) *cut = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = wasQuoted = true;
    } else if (c == ';') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      wasQuoted = false;
      ++i;
    } else {
      field += c;
    }
  }
  if ((!row.empty() || !field.empty() || wasQuoted) && cut != nullptr) ++*cut;
  return rows;
}

}  // namespace vfd::testing
