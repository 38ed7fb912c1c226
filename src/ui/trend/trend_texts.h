/*
 * Keeps the trend window's fixed texts as constexpr string views, which QtText turns into QStrings
 * where they are shown, together with the time spans the span selector offers and the span
 * selected at start.
 */
#pragma once
// Every text of the trend window, in one place.

#include <array>
#include <cstdint>
#include <string_view>

#include "services/trend/series_look.h"  // the axes' names

namespace vfd {

inline constexpr std::string_view kOpenTrendText = "Trend megjelenítése…";
inline constexpr std::string_view kTrendTitle = "Trend";
inline constexpr std::string_view kSpanCaption = "Időablak:";
inline constexpr std::string_view kPauseText = "Szünet";
inline constexpr std::string_view kHideOldText = "Új sorozatnál a régiek elrejtése";
inline constexpr std::string_view kSaveCsvText = "CSV mentése…";
inline constexpr std::string_view kSavePngText = "PNG mentése…";
inline constexpr std::string_view kSeriesCaption = "Sorozatok";
inline constexpr std::string_view kCursorTime = "Idő: ";
// Put after a series' name in the cursor readout when SampleAt finds no sample near the cursor's
// time.
inline constexpr std::string_view kNoValue = "nincs adat";
// Followed by the silence in seconds and " s" in the silence label.
inline constexpr std::string_view kSilentSince = "Nincs válasz ennyi ideje: ";
inline constexpr std::string_view kNoReplyYet = "Még nem jött válasz.";
inline constexpr std::string_view kCsvFilter = "CSV fájl (*.csv)";
inline constexpr std::string_view kPngFilter = "PNG kép (*.png)";
inline constexpr std::string_view kCsvDefaultName = "trend.csv";
inline constexpr std::string_view kPngDefaultName = "trend.png";
// Followed by the path in the warning shown after a failed save.
inline constexpr std::string_view kSaveFailed = "A fájl nem menthető: ";
// Stays in the readout until the mouse first moves over the plot.
inline constexpr std::string_view kHelpText =
    "Húzás: mozgatás az időben; görgő: nagyítás; dupla kattintás: követés újra.";

// The time spans the plot follows; 0 is all of it.
struct TrendSpan {
  // The span box's item text.
  std::string_view text;
  // The width of the time axis in ms; 0 makes FollowNewest show everything from 0 to the newest
  // tick.
  std::uint32_t ms;
};
// Order matters: FollowNewest indexes this array by the span box's current index, and the box's
// items are added in this order.
inline constexpr std::array<TrendSpan, 4> kTrendSpans{{
    {"10 s", 10'000},
    {"1 perc", 60'000},
    {"10 perc", 600'000},
    {"mind", 0},
}};
// An index into kTrendSpans, so the 60 000 ms entry is selected when the window is built.
inline constexpr int kDefaultSpan = 1;

}  // namespace vfd
