#pragma once
// The CSV of every file the program writes, for a spreadsheet that needs no settings: UTF-8
// with a byte order mark, fields split by ';', every text in double quotes (so a decimal
// comma, "50,0Hz", never splits a column) and numbers bare, lines ending in CR LF.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vfd {

// Before the header: a spreadsheet then reads the file as UTF-8 without being told.
inline constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char kCsvSeparator = ';';
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// A text in double quotes, its own quotes doubled.
void AppendCsvText(std::string& line, std::string_view text);
// A whole number in plain digits.
void AppendCsvNumber(std::string& line, std::uint32_t number);

// The header row of these column names, line end included (the byte order mark is not).
std::string CsvHeader(std::span<const std::string_view> columns);

}  // namespace vfd
