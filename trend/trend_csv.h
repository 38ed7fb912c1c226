#pragma once
// The trend's samples as CSV for a spreadsheet: a header row, then one row per sample of the
// chosen series and one per mark, in tick order. UTF-8 with a byte order mark, fields split by
// semicolons, so that a Hungarian decimal comma stays inside its field.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "trend/trend_model.h"

namespace vfd {

struct CsvOptions {
  std::string decimalSeparator = ".";
  // The time column's text for ms since the trend began (ISO 8601 in the window).
  std::function<std::string(std::uint32_t ms)> timeText = {};
  std::vector<bool> series = {};  // which series to write; all when empty
};

void WriteTrendCsv(const TrendModel& model, const CsvOptions& options, std::ostream& out);

// One field as CSV writes it: quoted when it holds a separator, a quote or a line break.
std::string CsvField(std::string_view text);

}  // namespace vfd
