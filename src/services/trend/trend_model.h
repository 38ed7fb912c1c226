#pragma once
// The trend of the reported values, without a toolkit: every tick's report goes in; out come one
// series per address and parameter (and drive type), the selected value's and each watched
// one's, the marks where the selected value's drive type or address changed, and whatever a
// drawing or an export needs of them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/tick_report.h"
#include "services/trend/trend_series.h"

namespace vfd {

// Where the replies' drive type or address changed.
struct TrendMark {
  std::uint32_t tick = 0;
  std::uint32_t ms = 0;
  DriveType driveType = DriveType::kNbe;
  std::uint8_t address = 0;
};

struct TrendOptions {
  // The samples kept over all series; past it the oldest go, a block at a time. 1 Mi samples
  // (some 12 MB) hold two and a half hours at 123 replies a second, 29 hours at 100 ms; the
  // run record keeps every reply.
  std::size_t sampleLimit = std::size_t{1} << 20;
};

class TrendModel {
 public:
  explicit TrendModel(TrendOptions options = {});

  // One tick's report, at ms since the trend began.
  void Add(const TickReport& report, std::uint32_t ms);

  std::size_t SeriesCount() const { return series_.size(); }
  const TrendSeries& Series(std::size_t i) const { return *series_[i]; }
  // The series of the last accepted reply to the selected value's request.
  std::optional<std::size_t> CurrentSeries() const { return current_; }
  const std::vector<TrendMark>& Marks() const { return marks_; }
  // The drive type and address of the first accepted reply; nothing before it.
  const std::optional<TrendMark>& FirstSource() const { return firstSource_; }

  bool AnyTick() const { return anyTick_; }
  std::uint32_t LastTickMs() const { return lastTickMs_; }
  // When the last reply was accepted; nothing before the first.
  std::optional<std::uint32_t> LastReplyMs() const;
  std::size_t SampleCount() const { return samples_; }
  std::size_t DroppedCount() const { return dropped_; }

 private:
  std::size_t SeriesFor(DriveType driveType, std::uint8_t address, std::uint8_t parameter);
  // Whether a reply joins the sample before it: its request's stream (the selected value, or the
  // watched value) had no reply missing since.
  bool Joins(const TickReport& report, std::size_t index, bool sourceChanged) const;
  // The request the report judged had no accepted reply.
  void Missed(const TickReport& report);
  void KeepWithinLimit();

  TrendOptions options_;
  std::vector<std::unique_ptr<TrendSeries>> series_;
  std::vector<TrendMark> marks_;
  std::optional<std::size_t> current_;
  std::optional<TrendMark> firstSource_;
  std::optional<TrendMark> lastSource_;  // type and address of the last accepted reply
  bool selectedAnswered_ = false;        // the selected value's last request had its reply
  std::vector<bool> watchedAnswered_;    // per series: its last watched request had its reply
  bool anyTick_ = false;
  std::uint32_t lastTickMs_ = 0;
  std::size_t samples_ = 0;
  std::size_t dropped_ = 0;
};

// Series info for a parameter number under a drive type, of the drive at `address`.
SeriesInfo MakeSeriesInfo(DriveType driveType, std::uint8_t parameter, std::uint8_t address = 0);

// The series' name, with its drive type where another type has a series of the same name, and
// its drive's address where another drive has a series too: "frekvencia (RZA) – cím 3".
std::string SeriesTitle(const TrendModel& model, std::size_t series);

// A sample's value as the reply label shows it ("50,0Hz", "Megy").
std::string SampleText(const SeriesInfo& info, std::uint16_t raw, std::string_view separator);
// What a mark says: "hajtás: RZA, cím: 2".
std::string MarkText(const TrendMark& mark);

// What a picture or an export of the trend is of: the drives (the first, then each change), the
// port and the time span, e.g. "Trend – hajtás: NBE/NBK/NBT, cím: 1; port: /dev/ttyUSB0;
// 2026-12-15T09:42:17.123+01:00 – 2026-12-15T09:52:17.123+01:00". `timeText` gives the time
// at ms since the trend began.
std::string TrendTitle(const TrendModel& model, std::string_view port,
                       const std::function<std::string(std::uint32_t ms)>& timeText);

}  // namespace vfd
