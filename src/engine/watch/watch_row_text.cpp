/*
 * Turns one watch-list row into the strings the watch table shows. It reads the row's entry and
 * last value, and asks the list for address silence, age, rate and row silence, all at the same
 * `now`.
 */
#include "engine/watch/watch_row_text.h"

#include "core/protocol/display_tables.h"
#include "core/protocol/fixed_text.h"
#include "core/protocol/reply_text.h"

namespace vfd {

namespace {

// Under a second the age is whole milliseconds. From one second on it is counted in truncated
// tenths of a second, so 2,570 ms gives 25, shown as in the header's "2,5 s".
std::string AgeText(std::chrono::milliseconds age, std::string_view separator) {
  if (age < std::chrono::seconds(1)) return std::to_string(age.count()) + " ms";
  return FixedText(static_cast<std::uint32_t>(age.count() / 100), 1, 6, 1, separator) + " s";
}

}  // namespace

WatchRowText RowText(const WatchList& list, std::size_t row, WatchTime now,
                     std::string_view separator) {
  const WatchRow& r = list.Rows().at(row);
  WatchRowText text;
  text.address = std::to_string(r.entry.address);
  if (list.AddressSilent(r.entry.address, now)) {
    text.address += " – " + std::string(kNotAnswering);
  }
  text.type = DriveTypeName(r.entry.type);
  text.parameter = FindParameter(r.entry.type, r.entry.parameter)->name;
  // A row that has never answered shows the no-value mark rather than a reply text.
  text.value = r.value ? ReplyText({r.entry.parameter, *r.value}, r.entry.type, separator)
                       : std::string(kNoValueYet);
  const auto age = list.Age(row, now);
  text.age = age ? AgeText(*age, separator) : std::string(kNoValueYet);
  // The rate is scaled to tenths and rounded half up by adding 0.5 before truncation: 7.24 a
  // second gives 72.9, so 72, shown as "7,2".
  text.rate = FixedText(static_cast<std::uint32_t>(list.UpdatesPerSecond(row, now) * 10 + 0.5), 1,
                        6, 1, separator);
  text.silent = list.Silent(row, now);
  return text;
}

}  // namespace vfd
