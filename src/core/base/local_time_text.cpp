#include "core/base/local_time_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vfd {
namespace {

constexpr std::size_t kMillisAt = 20;  // after "2026-12-15T16:40:05."
constexpr std::string_view kUnknownTime = "0000-00-00T00:00:00.000+00:00";
static_assert(kUnknownTime.size() == LocalTimeText::kLength);

// Seconds since 1970 of a calendar reading taken as UTC.
std::chrono::seconds AsIfUtc(const std::tm& t) {
  using namespace std::chrono;
  const sys_days date = year{t.tm_year + 1900} / month{static_cast<unsigned>(t.tm_mon + 1)} /
                        day{static_cast<unsigned>(t.tm_mday)};
  return date.time_since_epoch() + hours{t.tm_hour} + minutes{t.tm_min} + seconds{t.tm_sec};
}

// The date, the time and the offset of a second; false where the calendar cannot say.
bool WriteSecond(std::time_t whole, char (&text)[LocalTimeText::kLength]) {
  // Only the interface thread writes the CSV files: the C library's shared results are ours,
  // each copied before the next call overwrites it.
  const std::tm* localResult = std::localtime(&whole);
  if (localResult == nullptr) return false;
  const std::tm local = *localResult;
  const std::tm* utcResult = std::gmtime(&whole);
  if (utcResult == nullptr || local.tm_year + 1900 < 0 || local.tm_year + 1900 > 9999) {
    return false;
  }
  const std::string offset = OffsetText(OffsetFromUtc(local, *utcResult));
  char written[64];
  const int length = std::snprintf(written, sizeof written, "%04d-%02d-%02dT%02d:%02d:%02d.000%s",
                                   local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec, offset.c_str());
  if (length != static_cast<int>(LocalTimeText::kLength)) return false;
  std::memcpy(text, written, LocalTimeText::kLength);
  return true;
}

}  // namespace

std::chrono::seconds OffsetFromUtc(const std::tm& local, const std::tm& utc) {
  return AsIfUtc(local) - AsIfUtc(utc);
}

std::string OffsetText(std::chrono::seconds offset) {
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(offset).count();
  // Zones lie within a day of UTC; two digits of hours hold any of them.
  const auto whole = static_cast<int>(std::min<long long>(minutes < 0 ? -minutes : minutes, 5999));
  const auto digit = [](int n) { return static_cast<char>('0' + n); };
  const int hours = whole / 60;
  return {minutes < 0 ? '-' : '+', digit(hours / 10), digit(hours % 10), ':',
          digit(whole % 60 / 10),  digit(whole % 10)};
}

std::string_view LocalTimeText::operator()(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
  auto second = duration_cast<seconds>(sinceEpoch);
  if (second > sinceEpoch) second -= seconds(1);  // before 1970: round down
  const auto millis = static_cast<int>((sinceEpoch - second).count());
  const auto whole = static_cast<std::time_t>(second.count());
  if (whole != second_) {
    if (!WriteSecond(whole, text_)) kUnknownTime.copy(text_, kLength);
    second_ = whole;
  }
  text_[kMillisAt] = static_cast<char>('0' + millis / 100);
  text_[kMillisAt + 1] = static_cast<char>('0' + millis / 10 % 10);
  text_[kMillisAt + 2] = static_cast<char>('0' + millis % 10);
  return {text_, kLength};
}

}  // namespace vfd
