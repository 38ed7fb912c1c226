#pragma once
// One series of a trend: every accepted reply of one parameter, kept whole for export, with a
// summary per block of samples so that a drawing of any stretch costs little however long the
// run.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/protocol/drive_type.h"

namespace vfd {

struct TrendSample {
  std::uint32_t tick = 0;  // the poll cycle's tick counter
  std::uint32_t ms = 0;    // since the trend began
  std::uint16_t raw = 0;   // the reply value as the drive sent it
  // Not joined to the sample before: ticks without this series' reply lie between, or a
  // change of drive type or address.
  bool startsSegment = false;
};

// Smallest and largest raw value of a stretch, and whether a segment starts inside it.
struct RawRange {
  std::uint16_t min = 0xFFFF;
  std::uint16_t max = 0;
  bool anyStart = false;
  void Take(const TrendSample& sample);
  void Take(const RawRange& other);
};

// What the series is: the parameter's record under the drive type of its replies.
struct SeriesInfo {
  DriveType driveType = DriveType::kNbe;
  std::uint8_t address = 0;  // of the drive that answered
  std::uint8_t parameter = 0;
  std::string name;  // the record's name, or "P40" for a number no table holds
  std::string unit;
  int displayKind = 0;  // 0 whole, 1 tenths, 2 hundredths
  bool steps = false;   // the state and mode words: drawn as steps, read as texts
};

class TrendSeries {
 public:
  static constexpr std::size_t kBlock = 64;  // samples per summary block

  explicit TrendSeries(SeriesInfo info) : info_(std::move(info)) {}

  const SeriesInfo& Info() const { return info_; }

  void Append(const TrendSample& sample);
  // Drops the oldest block (or what there is, when less); returns how many went.
  std::size_t DropOldestBlock();

  std::size_t Size() const { return samples_.size(); }
  bool Empty() const { return samples_.empty(); }
  const TrendSample& operator[](std::size_t i) const { return samples_[i]; }
  const TrendSample& Back() const { return samples_.back(); }

  // Index of the first sample at or after ms (Size() when none).
  std::size_t FirstAtOrAfter(std::uint32_t ms) const;
  // The raw range of the samples [first, last).
  RawRange Range(std::size_t first, std::size_t last) const;

  // The value in the unit of the series: raw scaled by the display kind (steps: their level).
  double Value(std::uint16_t raw) const;

  // Steps: the level of each text, in order of first appearance.
  const std::vector<std::string>& LevelTexts() const { return levelTexts_; }
  void NoteText(std::uint16_t raw, std::string_view text);
  int Level(std::uint16_t raw) const;

 private:
  SeriesInfo info_;
  std::deque<TrendSample> samples_;
  std::deque<RawRange> blocks_;  // block b covers samples [b * kBlock, (b + 1) * kBlock)
  std::vector<std::string> levelTexts_;
  std::unordered_map<std::uint16_t, int> levelOfRaw_;
};

}  // namespace vfd
