/*
 * Builds the trend from tick reports. Add records the time and hands a report without a reply to
 * Missed. Otherwise it finds or creates the series for the reply's drive type, address and
 * parameter, appends a sample, and asks Joins whether that sample starts a new segment. The
 * selected value's stream and each watched series keep their own answered flag, which Missed
 * clears and Add sets after appending, so a missed reply breaks the line at the next sample.
 * Source changes of the selected value become marks, and KeepWithinLimit trims the oldest blocks
 * after each sample.
 */
#include "services/trend/trend_model.h"

#include <limits>

#include "core/protocol/display_tables.h"
#include "core/protocol/reply_text.h"

namespace vfd {

SeriesInfo MakeSeriesInfo(DriveType driveType, std::uint8_t parameter, std::uint8_t address) {
  SeriesInfo info;
  info.driveType = driveType;
  info.address = address;
  info.parameter = parameter;
  if (const ParameterRecord* record = FindParameter(driveType, parameter)) {
    info.name = record->name;
    info.unit = record->unit;
    info.displayKind = record->displayKind;
    // Parameters whose quantity is a word (state and mode) are drawn as steps.
    info.steps = IsWord(record->quantity);
  } else {
    // Without a record the series has a name only: unit empty, display kind 0, not steps.
    info.name = "P" + std::to_string(parameter);
  }
  return info;
}

std::string SeriesTitle(const TrendModel& model, std::size_t series) {
  const SeriesInfo& info = model.Series(series).Info();
  bool otherType = false;
  bool otherAddress = false;
  for (std::size_t i = 0; i < model.SeriesCount(); ++i) {
    const SeriesInfo& other = model.Series(i).Info();
    // otherType skips the series itself. otherAddress may compare the series with itself
    // harmlessly, since equal addresses add false. With series from addresses 1 and 3, both titles
    // get their address.
    otherType |= i != series && other.name == info.name && other.driveType != info.driveType;
    otherAddress |= other.address != info.address;
  }
  std::string title = info.name;
  if (otherType) title += " (" + std::string(DriveTypeName(info.driveType)) + ")";
  if (otherAddress) title += " – cím " + std::to_string(info.address);
  return title;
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
    for (const TrendMark& mark : model.Marks()) title += " → " + MarkText(mark);
  } else {
    title += "hajtás: nem válaszolt";
  }
  // The span runs from the trend's start to the last tick, answered or not.
  return title + "; port: " + std::string(port) + "; " + timeText(0) + " – " +
         timeText(model.LastTickMs());
}

TrendModel::TrendModel(TrendOptions options) : options_(std::move(options)) {}

std::optional<std::uint32_t> TrendModel::LastReplyMs() const {
  // Trimming can empty the current series, hence the Empty check.
  if (!current_ || series_[*current_]->Empty()) return std::nullopt;
  return series_[*current_]->Back().ms;
}

void TrendModel::Add(const TickReport& report, std::uint32_t ms) {
  anyTick_ = true;
  lastTickMs_ = ms;
  if (!report.reply) {
    Missed(report);
    return;
  }

  const DriveType type = DriveTypeOfIndex(report.driveTypeIndex);
  const TrendMark source{report.tick, ms, type, report.driveAddress};
  // A change counts only on a selected reply with an earlier source; the first selected reply sets
  // firstSource_ and makes no mark.
  const bool sourceChanged =
      report.selected && lastSource_ &&
      (lastSource_->driveType != source.driveType || lastSource_->address != source.address);
  // The mark carries the reply's tick, so the CSV writes it before that tick's sample.
  if (sourceChanged) marks_.push_back(source);

  const std::size_t index = SeriesFor(type, report.driveAddress, report.reply->parameter);
  TrendSeries& series = *series_[index];
  // Joins runs before the flags below are updated, so it sees how the previous request of this
  // stream fared.
  series.Append({report.tick, ms, report.reply->value, !Joins(report, index, sourceChanged)});
  // Only the first text a raw value had is kept for its level.
  if (series.Info().steps) series.NoteText(report.reply->value, report.replyText);

  if (report.selected) {
    current_ = index;
    if (!firstSource_) firstSource_ = source;
    lastSource_ = source;
    selectedAnswered_ = true;
  } else {
    // SeriesFor pushes a flag for every new series, so this index is always valid.
    watchedAnswered_[index] = true;
  }
  ++samples_;
  KeepWithinLimit();
}

bool TrendModel::Joins(const TickReport& report, std::size_t index, bool sourceChanged) const {
  // A series' first sample always starts a segment.
  if (series_[index]->Empty()) return false;
  // The selected value's line joins only its replies in a row from one drive, as the label
  // showed them; a watched value's line, only its own replies with none missing between.
  if (report.selected) return selectedAnswered_ && current_ == index && !sourceChanged;
  // When the selected value moves from P1 to P2 and back, the first P1 sample after the return
  // starts a segment, because current_ pointed elsewhere.
  return watchedAnswered_[index];
}

void TrendModel::Missed(const TickReport& report) {
  if (report.selected) {
    selectedAnswered_ = false;
    return;
  }
  // A missed watched request clears the flag of every series with that address and parameter,
  // whatever its drive type, since there is no reply to give the type.
  for (std::size_t i = 0; i < series_.size(); ++i) {
    const SeriesInfo& info = series_[i]->Info();
    if (info.address == report.driveAddress && info.parameter == report.parameter) {
      watchedAnswered_[i] = false;
    }
  }
}

std::size_t TrendModel::SeriesFor(DriveType driveType, std::uint8_t address,
                                  std::uint8_t parameter) {
  for (std::size_t i = 0; i < series_.size(); ++i) {
    const SeriesInfo& info = series_[i]->Info();
    if (info.driveType == driveType && info.address == address && info.parameter == parameter) {
      return i;
    }
  }
  // Series are never removed, so indices stay stable for current_ and watchedAnswered_.
  series_.push_back(std::make_unique<TrendSeries>(MakeSeriesInfo(driveType, parameter, address)));
  watchedAnswered_.push_back(false);
  return series_.size() - 1;
}

void TrendModel::KeepWithinLimit() {
  while (samples_ > options_.sampleLimit) {
    // The series whose first sample is the oldest gives up a block.
    TrendSeries* oldest = nullptr;
    std::uint32_t oldestTick = std::numeric_limits<std::uint32_t>::max();
    for (const auto& series : series_) {
      // With <=, the last series scanned among those sharing the oldest first tick is the one
      // trimmed.
      if (!series->Empty() && series->operator[](0).tick <= oldestTick) {
        oldestTick = (*series)[0].tick;
        oldest = series.get();
      }
    }
    // With no samples anywhere there is nothing to trim, which stops the loop.
    if (oldest == nullptr) return;
    // Whole blocks go, so one sample over the limit can leave up to 63 samples below it.
    const std::size_t gone = oldest->DropOldestBlock();
    samples_ -= gone;
    dropped_ += gone;
  }
}

}  // namespace vfd
