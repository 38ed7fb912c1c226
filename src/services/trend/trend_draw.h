#pragma once
// What to draw of a series over a stretch of time: never more than a few points per pixel
// column however many samples lie there, with a break wherever the line must not join.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "services/trend/trend_series.h"

namespace vfd {

struct DrawPoint {
  double seconds;
  double value;  // NaN: the line breaks here
};

// The samples of [fromMs, toMs], with the one before and the one after so that the line runs
// to the edges, as the series' values (steps: their levels). Where the stretch holds more than
// four samples per column, each column gives its first, smallest, largest and last value
// (steps: its first and last).
std::vector<DrawPoint> DrawSeries(const TrendSeries& series, std::uint32_t fromMs,
                                  std::uint32_t toMs, int columns);

// The sample whose value holds at ms: the last one at or before it, while its line goes on
// to the next sample or ms lies within toleranceMs of it.
std::optional<std::size_t> SampleAt(const TrendSeries& series, std::uint32_t ms,
                                    std::uint32_t toleranceMs);

}  // namespace vfd
