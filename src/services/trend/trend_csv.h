#pragma once
// The trend's samples as CSV for a spreadsheet (core/base/csv_field.h): a header row, then one row
// per sample of the chosen series and one per mark, in tick order.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "services/trend/trend_model.h"

namespace vfd {

struct CsvOptions {
  std::string decimalSeparator = ".";
  // The time column's text for ms since the trend began (LocalTimeText's in the window).
  std::function<std::string(std::uint32_t ms)> timeText = {};
  std::vector<bool> series = {};  // which series to write; all when empty
  std::string title = {};         // a row before the header, when given
};

void WriteTrendCsv(const TrendModel& model, const CsvOptions& options, std::ostream& out);

}  // namespace vfd
