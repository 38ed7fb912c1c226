/*
 * Turns a series into the points a plot draws. DrawSeries widens the asked window by one sample on
 * each side. When there are at most four samples per pixel column it gives every sample; otherwise
 * it cuts the time span into equal column slices, and each slice holding more than four samples
 * becomes its first, extreme and last values, the extremes taken from TrendSeries::Range's block
 * summaries. Drawing collects the points and puts a NaN point before each sample that starts a
 * segment. SampleAt finds the sample a reading at a given time shows.
 */
#include "services/trend/trend_draw.h"

#include <algorithm>
#include <limits>

namespace vfd {

namespace {

constexpr double kBreak = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kPointsPerColumn = 4;

double Seconds(std::uint32_t ms) {
  return ms / 1000.0;
}

class Drawing {
 public:
  explicit Drawing(const TrendSeries& series) : series_(series) {}

  void Sample(std::size_t i) { Point(series_[i], series_[i].raw); }

  void Point(const TrendSample& at, std::uint16_t raw) { Point(at.ms, raw, at.startsSegment); }

  void Point(std::uint32_t ms, std::uint16_t raw, bool startsSegment) {
    // The break point takes the new sample's time; none goes before the very first point, as there
    // is no line yet to break.
    if (startsSegment && !points_.empty()) points_.push_back({Seconds(ms), kBreak});
    points_.push_back({Seconds(ms), series_.Value(raw)});
  }

  // A column of many samples: first, smallest and largest (in the order that follows the
  // line from first to last), last. Steps have no order of size: first and last only.
  void Column(std::size_t first, std::size_t last) {
    const TrendSample& a = series_[first];
    const TrendSample& b = series_[last - 1];
    Point(a, a.raw);
    // The range excludes both ends, which are drawn as points of their own. Its anyStart carries a
    // segment start anywhere inside the column onto the last point, so a gap hidden in a collapsed
    // column still breaks the line.
    const RawRange inside = series_.Range(first + 1, last - 1);
    if (!series_.Info().steps) {
      // Half the difference added to a.ms cannot overflow the way a.ms + b.ms could: 1000 and 1999
      // give 1499.
      const std::uint32_t middle = a.ms + (b.ms - a.ms) / 2;
      // Rising columns give min then max, falling ones max then min, so the line runs from the
      // first value to the last without doubling back.
      const bool rising = a.raw <= b.raw;
      Point(middle, rising ? inside.min : inside.max, false);
      Point(middle, rising ? inside.max : inside.min, false);
    }
    Point(b.ms, b.raw, inside.anyStart || b.startsSegment);
  }

  std::vector<DrawPoint> Take() { return std::move(points_); }

 private:
  const TrendSeries& series_;
  std::vector<DrawPoint> points_;
};

}  // namespace

std::vector<DrawPoint> DrawSeries(const TrendSeries& series, std::uint32_t fromMs,
                                  std::uint32_t toMs, int columns) {
  // An empty series, an inverted window or no columns give nothing to draw.
  if (series.Empty() || toMs < fromMs || columns < 1) return {};
  std::size_t first = series.FirstAtOrAfter(fromMs);
  // One sample before the window, so the line enters at the left edge; the ++last below does the
  // same at the right.
  if (first > 0) --first;
  // toMs + 1 would wrap at the largest time, so that case takes every sample to the end.
  std::size_t last = toMs == std::numeric_limits<std::uint32_t>::max()
                         ? series.Size()
                         : series.FirstAtOrAfter(toMs + 1);
  if (last < series.Size()) ++last;

  Drawing drawing(series);
  const auto width = static_cast<std::size_t>(columns);
  // With 800 columns, up to 3200 samples are drawn one by one.
  if (last - first <= kPointsPerColumn * width) {
    for (std::size_t i = first; i < last; ++i) drawing.Sample(i);
    return drawing.Take();
  }
  // The window is inclusive, hence the +1: from 0 to 999 over 10 columns, the edges fall at 100,
  // 200, up to 1000.
  const double span = static_cast<double>(toMs - fromMs) + 1.0;
  std::size_t at = first;
  for (std::size_t column = 0; column < width && at < last; ++column) {
    const double edge =
        fromMs + span * static_cast<double>(column + 1) / static_cast<double>(width);
    // The last column runs to last, so the sample after the window always lands in it.
    std::size_t end =
        column + 1 == width ? last : series.FirstAtOrAfter(static_cast<std::uint32_t>(edge));
    // Keeps each slice inside [at, last], so slices never overlap or pass the widened range.
    end = std::clamp(end, at, last);
    if (end - at <= kPointsPerColumn) {
      for (std::size_t i = at; i < end; ++i) drawing.Sample(i);
    } else {
      drawing.Column(at, end);
    }
    at = end;
  }
  return drawing.Take();
}

std::optional<std::size_t> SampleAt(const TrendSeries& series, std::uint32_t ms,
                                    std::uint32_t toleranceMs) {
  // after is the first sample later than ms, so at is the last one at or before it.
  const std::size_t after = series.FirstAtOrAfter(ms + 1);
  if (after == 0) return std::nullopt;
  const std::size_t at = after - 1;
  const bool lineGoesOn = after < series.Size() && !series[after].startsSegment;
  // Example with tolerance 500, a sample at 1000 and the next one starting a segment: ms 1400
  // gives that sample, ms 1600 gives none.
  if (lineGoesOn || ms - series[at].ms <= toleranceMs) return at;
  return std::nullopt;
}

}  // namespace vfd
