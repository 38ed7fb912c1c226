/*
 * Writes the trend as CSV by merging every chosen series and the mark list into one stream ordered
 * by tick. Each loop round looks at the next unwritten sample of every chosen series, picks the
 * one with the smallest tick, and compares it with the next unwritten mark. A mark whose tick is
 * equal or smaller goes out first. One row buffer is reused: begin clears it and writes the time
 * and tick fields, the caller fills the rest, and the row is streamed. The loop ends when neither
 * a sample nor a mark is left.
 */
#include "services/trend/trend_csv.h"

#include <array>
#include <limits>
#include <span>

#include "core/base/csv_field.h"
#include "core/base/csv_row.h"
#include "core/protocol/reply_text.h"

namespace vfd {

namespace {

constexpr std::array<std::string_view, 7> kHeader{"idő",   "ütem",   "paraméter", "nyers érték",
                                                  "érték", "egység", "szöveg"};
constexpr std::size_t kTextColumn = 6;  // a mark's text stands in the label's column

}  // namespace

void WriteTrendCsv(const TrendModel& model, const CsvOptions& options, std::ostream& out) {
  out << kCsvByteOrderMark;
  if (!options.title.empty()) {
    std::string title;
    AppendCsvTitle(title, options.title);
    out << title;
  }
  out << CsvHeader(kHeader);

  const auto time = [&](std::uint32_t ms) {
    return options.timeText ? options.timeText(ms) : std::to_string(ms);
  };
  // An empty vector chooses all series, while an index past a non-empty vector's end counts as not
  // chosen: with {true, false} and three series, only series 0 is written.
  const auto chosen = [&](std::size_t i) {
    return options.series.empty() || (i < options.series.size() && options.series[i]);
  };
  // The series merged by tick: each round writes the oldest sample (or mark) not yet written.
  std::vector<std::size_t> next(model.SeriesCount(), 0);
  std::size_t nextMark = 0;
  std::string row;
  // Time and tick: the start of every row.
  const auto begin = [&](std::uint32_t ms, std::uint32_t tick) {
    row.clear();
    CsvRow fields(row, kHeader.size());
    fields.Time(time(ms)).Number(tick);
    return fields;
  };
  for (;;) {
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::size_t pick = kNone;
    std::uint32_t pickTick = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t i = 0; i < model.SeriesCount(); ++i) {
      const TrendSeries& series = model.Series(i);
      if (!chosen(i) || next[i] >= series.Size()) continue;
      // Strict less-than: on equal ticks the lower series index wins, so samples of one tick come
      // out in series order.
      if (series[next[i]].tick < pickTick) {
        pickTick = series[next[i]].tick;
        pick = i;
      }
    }
    const auto& marks = model.Marks();
    // The <= puts a mark ahead of the samples of its own tick: a mark at tick 10 is written before
    // any sample at tick 10.
    if (nextMark < marks.size() && (pick == kNone || marks[nextMark].tick <= pickTick)) {
      const TrendMark& mark = marks[nextMark++];
      // A mark row leaves every column between the tick and the text empty.
      begin(mark.ms, mark.tick).To(kTextColumn).Text(MarkText(mark)).End();
      out << row;
      continue;
    }
    if (pick == kNone) break;

    const TrendSeries& series = model.Series(pick);
    const SeriesInfo& info = series.Info();
    const TrendSample& sample = series[next[pick]++];
    // A step series' exact value is written with display kind 0, whatever kind its record gives.
    const int kind = info.steps ? 0 : info.displayKind;
    begin(sample.ms, sample.tick)
        .Text(SeriesTitle(model, pick))
        .Number(sample.raw)
        .Decimal(ExactValueText(sample.raw, kind, options.decimalSeparator))
        .Text(info.unit)
        .Text(SampleText(info, sample.raw, options.decimalSeparator))
        .End();
    out << row;
  }
}

}  // namespace vfd
