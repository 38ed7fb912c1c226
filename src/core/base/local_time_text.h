#pragma once
// The time column of the CSV files: "2026-12-15T16:40:05.123+01:00", ISO 8601 local time with
// milliseconds and its offset from UTC, so that a row names one moment in any time zone and
// across the change to and from summer time.

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

namespace vfd {

// How far local time is ahead of UTC (negative west of Greenwich), from the local and the UTC
// calendar reading of one moment. Worked out here: MinGW's strftime has no numeric %z.
std::chrono::seconds OffsetFromUtc(const std::tm& local, const std::tm& utc);
// The offset as ISO 8601 writes it, in whole minutes: "+01:00", "-04:30", "+00:00".
std::string OffsetText(std::chrono::seconds offset);

// The text of a moment. The calendar part and the offset are worked out once a second, the
// milliseconds on every call.
class LocalTimeText {
 public:
  static constexpr std::size_t kLength = 29;

  std::string_view operator()(std::chrono::system_clock::time_point time);

 private:
  std::time_t second_ = -1;
  char text_[kLength] = {};
};

}  // namespace vfd
