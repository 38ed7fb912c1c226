/*
 * Collects drive replies into one series per drive type and parameter. It records a mark whenever
 * the replying drive's type or address changes, and trims the oldest samples to stay within a
 * limit. Add takes each tick report: it notes the tick time, finds or creates the series through
 * SeriesFor, appends the sample, and calls KeepWithinLimit. Free helpers build series info from
 * the parameter table and the text for samples, marks and the title.
 */
#include "trend/trend_model.h"

#include <limits>

#include "protocol/display_tables.h"
#include "protocol/reply_text.h"

namespace vfd {

SeriesInfo MakeSeriesInfo(DriveType driveType, std::uint8_t parameter) {
  SeriesInfo info;
  info.driveType = driveType;
  info.parameter = parameter;
  if (const ParameterRecord* record = FindParameter(driveType, parameter)) {
    info.name = record->name;
    info.unit = record->unit;
    info.displayKind = record->displayKind;
    info.steps = IsWord(record->quantity);
  } else {
    // An unknown parameter gets only a made-up name, so 12 becomes P12, and the other fields keep
    // their defaults.
    info.name = "P" + std::to_string(parameter);
  }
  return info;
}

std::string SampleText(const SeriesInfo& info, std::uint16_t raw, std::string_view separator) {
  return ReplyText(Reply{info.parameter, raw}, info.driveType, separator);
}

std::string MarkText(const TrendMark& mark) {
  return "hajtás: " + std::string(DriveTypeName(mark.driveType)) +
         ", cím: " + std::to_string(mark.address);
}

std::string TrendTitle(const TrendModel& model, std::string_view port,
                       const std::function<std::string(std::uint32_t ms)>& timeText) {
  std::string title = "Trend – ";
  if (const auto& first = model.FirstSource()) {
    title += MarkText(*first);
    // The title lists the first source, then every later change, joined by arrows. It ends with
    // the port and the span from time 0 to the last tick.
    for (const TrendMark& mark : model.Marks()) title += " → " + MarkText(mark);
  } else {
    title += "hajtás: nem válaszolt";
  }
  return title + "; port: " + std::string(port) + "; " + timeText(0) + " – " +
         timeText(model.LastTickMs());
}

TrendModel::TrendModel(TrendOptions options) : options_(std::move(options)) {}

std::optional<std::uint32_t> TrendModel::LastReplyMs() const {
  // Empty until the first reply, or while the current series holds no samples.
  if (!current_ || series_[*current_]->Empty()) return std::nullopt;
  return series_[*current_]->Back().ms;
}

void TrendModel::Add(const TickReport& report, std::uint32_t ms) {
  // These are updated before the reply check, so the last tick time also covers ticks where no
  // drive answered.
  anyTick_ = true;
  lastTickMs_ = ms;
  if (!report.reply) return;

  const DriveType type = DriveTypeOfIndex(report.driveTypeIndex);
  const TrendMark source{report.tick, ms, type, report.driveAddress};
  // The first reply never makes a mark, because lastSource_ is still empty; it becomes
  // firstSource_ instead.
  const bool sourceChanged = lastSource_ && (lastSource_->driveType != source.driveType ||
                                             lastSource_->address != source.address);
  if (sourceChanged) marks_.push_back(source);

  const std::size_t index = SeriesFor(type, report.reply->parameter);
  TrendSeries& series = *series_[index];
  // A line joins only the replies of one parameter in consecutive ticks from one drive.
  const bool joined =
      current_ == index && report.tick == lastReplyTick_ + 1 && !sourceChanged && !series.Empty();
  series.Append({report.tick, ms, report.reply->value, !joined});
  // Only step series record the reply text for each value.
  if (series.Info().steps) series.NoteText(report.reply->value, report.replyText);

  current_ = index;
  if (!firstSource_) firstSource_ = source;
  lastSource_ = source;
  lastReplyTick_ = report.tick;
  ++samples_;
  KeepWithinLimit();
}

std::size_t TrendModel::SeriesFor(DriveType driveType, std::uint8_t parameter) {
  for (std::size_t i = 0; i < series_.size(); ++i) {
    const SeriesInfo& info = series_[i]->Info();
    if (info.driveType == driveType && info.parameter == parameter) return i;
  }
  // New series go at the end, so existing indices, including current_, stay valid.
  series_.push_back(std::make_unique<TrendSeries>(MakeSeriesInfo(driveType, parameter)));
  return series_.size() - 1;
}

void TrendModel::KeepWithinLimit() {
  while (samples_ > options_.sampleLimit) {
    // The series whose first sample is the oldest gives up a block.
    TrendSeries* oldest = nullptr;
    std::uint32_t oldestTick = std::numeric_limits<std::uint32_t>::max();
    for (const auto& series : series_) {
      // Because of the <=, a tie goes to the last series with that oldest tick.
      if (!series->Empty() && series->operator[](0).tick <= oldestTick) {
        oldestTick = (*series)[0].tick;
        oldest = series.get();
      }
    }
    // Stops when every series is empty, even if samples_ is still above the limit.
    if (oldest == nullptr) return;
    const std::size_t gone = oldest->DropOldestBlock();
    samples_ -= gone;
    dropped_ += gone;
  }
}

}  // namespace vfd
