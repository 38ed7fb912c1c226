/*
 * Writes a TrendModel to a stream as semicolon-separated CSV, starting with the byte order mark
 * and the header row. It then merges the chosen series and the marks by tick. WriteRow passes
 * every field through CsvField and ends each row with CR LF.
 */
#include "trend/trend_csv.h"

#include <array>
#include <limits>
#include <span>

#include "protocol/fixed_text.h"

namespace vfd {

namespace {

constexpr char kSeparator = ';';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<std::string_view, 7> kHeader{"idő",   "ütem",   "paraméter", "nyers érték",
                                                  "érték", "egység", "szöveg"};
// Enough significant digits for every raw value in every display kind.
constexpr int kValuePrecision = 5;

void WriteRow(std::ostream& out, std::span<const std::string> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out << kSeparator;
    out << CsvField(fields[i]);
  }
  out << "\r\n";
}

}  // namespace

std::string CsvField(std::string_view text) {
  // Only fields holding a separator, quote or line break are quoted, and inner quotes are doubled:
  // a;b becomes "a;b" and say "hi" becomes "say ""hi""".
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

void WriteTrendCsv(const TrendModel& model, const CsvOptions& options, std::ostream& out) {
  out << kByteOrderMark;
  const std::vector<std::string> header(kHeader.begin(), kHeader.end());
  WriteRow(out, header);

  // Without a timeText callback the time column holds the plain millisecond count.
  const auto time = [&](std::uint32_t ms) {
    return options.timeText ? options.timeText(ms) : std::to_string(ms);
  };
  const auto chosen = [&](std::size_t i) {
    // An empty selection writes every series; an index past the end of a non-empty selection
    // counts as not chosen.
    return options.series.empty() || (i < options.series.size() && options.series[i]);
  };
  // The series merged by tick: each round writes the oldest sample (or mark) not yet written.
  std::vector<std::size_t> next(model.SeriesCount(), 0);
  std::size_t nextMark = 0;
  std::array<std::string, kHeader.size()> row;
  for (;;) {
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::size_t pick = kNone;
    std::uint32_t pickTick = std::numeric_limits<std::uint32_t>::max();
    // Finds the chosen series whose next unwritten sample has the smallest tick; the strict
    // comparison lets the lowest index win a tie.
    for (std::size_t i = 0; i < model.SeriesCount(); ++i) {
      const TrendSeries& series = model.Series(i);
      if (!chosen(i) || next[i] >= series.Size()) continue;
      if (series[next[i]].tick < pickTick) {
        pickTick = series[next[i]].tick;
        pick = i;
      }
    }
    const auto& marks = model.Marks();
    // Marks are written whatever the series selection. The <= puts a mark at tick 7 before any
    // sample at tick 7.
    if (nextMark < marks.size() && (pick == kNone || marks[nextMark].tick <= pickTick)) {
      const TrendMark& mark = marks[nextMark++];
      // Mark rows leave the parameter, raw, value and unit columns empty.
      row = {time(mark.ms), std::to_string(mark.tick), "", "", "", "", MarkText(mark)};
      WriteRow(out, row);
      continue;
    }
    // Reached only when every mark has been written and no chosen series has samples left.
    if (pick == kNone) break;

    const TrendSeries& series = model.Series(pick);
    const SeriesInfo& info = series.Info();
    const TrendSample& sample = series[next[pick]++];
    // Step series pass kind 0 to FixedText instead of their display kind.
    const int kind = info.steps ? 0 : info.displayKind;
    row = {time(sample.ms),
           std::to_string(sample.tick),
           info.name,
           std::to_string(sample.raw),
           FixedText(sample.raw, kind, kValuePrecision, kind, options.decimalSeparator),
           info.unit,
           SampleText(info, sample.raw, options.decimalSeparator)};
    WriteRow(out, row);
  }
}

}  // namespace vfd
