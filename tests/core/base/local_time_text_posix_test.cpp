// The time column under chosen time zones (POSIX TZ rules): winter and summer time, a zone
// west of UTC, UTC itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/base/local_time_text.h"

namespace vfd {
namespace {

using namespace std::chrono;

// Sets TZ for the test's life and puts the one before back.
class InZone {
 public:
  explicit InZone(const char* zone) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~InZone() {
    if (before_) {
      ::setenv("TZ", before_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  InZone(const InZone&) = delete;
  InZone& operator=(const InZone&) = delete;

 private:
  std::optional<std::string> before_;
};

TEST(LocalTimeTextInZone, EachZoneWritesItsLocalTimeAndOffset) {
  const sys_days winterDay = 2026y / 12 / 15;
  const sys_days summerDay = 2026y / 7 / 1;
  const struct {
    const char* zone;
    system_clock::time_point utc;
    std::string_view text;
  } cases[] = {
      {"CET-1CEST,M3.5.0,M10.5.0/3", winterDay + 15h + 40min + 5s + 123ms,
       "2026-12-15T16:40:05.123+01:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", summerDay + 10h, "2026-07-01T12:00:00.000+02:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", winterDay + 23h + 30min, "2026-12-16T00:30:00.000+01:00"},
      {"<-0430>4:30", winterDay + 2h + 999ms, "2026-12-14T21:30:00.999-04:30"},
      {"UTC0", winterDay + 9h + 42min + 17s + 5ms, "2026-12-15T09:42:17.005+00:00"},
  };
  for (const auto& c : cases) {
    const InZone zone(c.zone);
    LocalTimeText text;
    EXPECT_EQ(text(c.utc), c.text) << c.zone;
  }
}

}  // namespace
}  // namespace vfd
