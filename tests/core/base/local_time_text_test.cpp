// The time column of the CSV files: local time with milliseconds and its offset from UTC.

#include "core/base/local_time_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace vfd {
namespace {

using namespace std::chrono;

// Only the calendar fields are set, shifted into tm's forms: the year counts from 1900 and the
// month from 0, e.g. 2026-12 gives tm_year 126 and tm_mon 11.
std::tm Calendar(int y, int mon, int d, int h, int min, int s) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mon - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = min;
  t.tm_sec = s;
  return t;
}

// The offset is local minus UTC even when the two fall on different days, months or years. For
// example, local 2027-01-01 00:10 against UTC 2026-12-31 18:40 gives +5 h 30 min.
TEST(LocalTimeText, OffsetIsLocalLessUtcAcrossDaysMonthsAndYears) {
  const struct {
    const char* name;
    std::tm local;
    std::tm utc;
    seconds offset;
  } cases[] = {
      {"UTC", Calendar(2026, 12, 15, 9, 42, 17), Calendar(2026, 12, 15, 9, 42, 17), 0s},
      {"Central European winter", Calendar(2026, 12, 15, 16, 40, 5),
       Calendar(2026, 12, 15, 15, 40, 5), 1h},
      {"local already tomorrow", Calendar(2027, 1, 1, 0, 10, 0), Calendar(2026, 12, 31, 18, 40, 0),
       5h + 30min},
      {"local still yesterday", Calendar(2026, 12, 31, 23, 30, 0), Calendar(2027, 1, 1, 4, 0, 0),
       -(4h + 30min)},
      {"over a leap day", Calendar(2028, 3, 1, 1, 0, 0), Calendar(2028, 2, 29, 23, 0, 0), 2h},
      {"far west", Calendar(2026, 3, 1, 13, 0, 0), Calendar(2026, 3, 2, 0, 0, 0), -11h},
  };
  for (const auto& c : cases) EXPECT_EQ(OffsetFromUtc(c.local, c.utc), c.offset) << c.name;
}

// Seconds are dropped toward zero: -59 s shows "+00:00" and 59 min 59 s shows "+00:59". A zero
// offset takes the "+" sign.
TEST(LocalTimeText, OffsetTextInWholeMinutesWithItsSign) {
  const struct {
    seconds offset;
    std::string_view text;
  } cases[] = {
      {0s, "+00:00"},          {1h, "+01:00"},   {2h, "+02:00"},          {-(4h + 30min), "-04:30"},
      {5h + 45min, "+05:45"},  {-10h, "-10:00"}, {12h + 45min, "+12:45"}, {-59s, "+00:00"},
      {59min + 59s, "+00:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(OffsetText(c.offset), c.text) << c.offset.count();
}

// Whatever the machine's zone: the calendar part is localtime's, the offset the one between
// localtime and gmtime.
TEST(LocalTimeText, TheMachinesLocalTimeWithMillisecondsAndOffset) {
  LocalTimeText text;
  const std::time_t whole = 1765791737;  // any second
  const std::tm local = *std::localtime(&whole);
  const std::tm utc = *std::gmtime(&whole);
  char calendar[32];
  std::strftime(calendar, sizeof calendar, "%Y-%m-%dT%H:%M:%S", &local);
  // The expected offset comes from the same two functions as the code under test, so the test
  // holds whatever zone the machine is set to.
  const std::string offset = OffsetText(OffsetFromUtc(local, utc));
  const auto at = system_clock::from_time_t(whole);
  EXPECT_EQ(text(at), std::string(calendar) + ".000" + offset);
  // The milliseconds below the whole second are written with three digits, so 7 ms gives ".007".
  EXPECT_EQ(text(at + 7ms), std::string(calendar) + ".007" + offset);
  EXPECT_EQ(text(at + 999ms), std::string(calendar) + ".999" + offset);
  EXPECT_TRUE(std::regex_match(std::string(text(at)),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d)")))
      << text(at);
  // The pattern always gives 29 characters: 19 for the date and time, 4 for the milliseconds and 6
  // for the offset.
  EXPECT_EQ(text(at).size(), LocalTimeText::kLength);

  // The next second is worked out afresh.
  const std::time_t later = whole + 1;
  const std::tm next = *std::localtime(&later);
  std::strftime(calendar, sizeof calendar, "%Y-%m-%dT%H:%M:%S", &next);
  // 1040 ms crosses into the next second, so the calendar part must be that second's rather than
  // one reused from the previous call. The offset is expected to stay the same across that second.
  EXPECT_EQ(text(at + 1040ms), std::string(calendar) + ".040" + offset);
}

}  // namespace
}  // namespace vfd
