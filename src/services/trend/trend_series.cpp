/*
 * Keeps a series' samples in a deque beside one RawRange per 64-sample block. Append opens a block
 * whenever the sample count is a multiple of kBlock; DropOldestBlock removes the first kBlock
 * samples together with the first summary. This keeps block b covering samples b*kBlock onward.
 * Range answers min and max queries from these summaries, and the level map turns state-word raws
 * into small integers for step drawing.
 */
#include "services/trend/trend_series.h"

#include <algorithm>
#include <iterator>

namespace vfd {

void RawRange::Take(const TrendSample& sample) {
  min = std::min(min, sample.raw);
  max = std::max(max, sample.raw);
  anyStart = anyStart || sample.startsSegment;
}

void RawRange::Take(const RawRange& other) {
  min = std::min(min, other.min);
  max = std::max(max, other.max);
  anyStart = anyStart || other.anyStart;
}

void TrendSeries::Append(const TrendSample& sample) {
  // Block alignment holds because a drop removes either exactly kBlock samples or all of them.
  if (samples_.size() % kBlock == 0) blocks_.emplace_back();
  samples_.push_back(sample);
  blocks_.back().Take(sample);
}

std::size_t TrendSeries::DropOldestBlock() {
  const std::size_t count = std::min(kBlock, samples_.size());
  samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(count));
  if (!blocks_.empty()) blocks_.pop_front();
  return count;
}

std::size_t TrendSeries::FirstAtOrAfter(std::uint32_t ms) const {
  // The binary search holds only while samples are appended in time order.
  const auto at = std::partition_point(samples_.begin(), samples_.end(),
                                       [ms](const TrendSample& s) { return s.ms < ms; });
  return static_cast<std::size_t>(std::distance(samples_.begin(), at));
}

RawRange TrendSeries::Range(std::size_t first, std::size_t last) const {
  RawRange range;
  last = std::min(last, samples_.size());
  // Single samples up to a block boundary, whole blocks, then single samples again.
  while (first < last && first % kBlock != 0) range.Take(samples_[first++]);
  while (last - first >= kBlock) {
    range.Take(blocks_[first / kBlock]);
    first += kBlock;
  }
  while (first < last) range.Take(samples_[first++]);
  return range;
}

double TrendSeries::Value(std::uint16_t raw) const {
  if (info_.steps) return Level(raw);
  switch (info_.displayKind) {
    case 1:
      // Tenths: raw 505 gives 50.5.
      return raw / 10.0;
    case 2:
      return raw / 100.0;
    default:
      return raw;
  }
}

void TrendSeries::NoteText(std::uint16_t raw, std::string_view text) {
  // A raw value keeps the level of the first text it came with.
  if (levelOfRaw_.contains(raw)) return;
  auto known = std::find(levelTexts_.begin(), levelTexts_.end(), text);
  // Raws that share a text share its level, numbered in order of first appearance.
  if (known == levelTexts_.end()) known = levelTexts_.insert(levelTexts_.end(), std::string(text));
  levelOfRaw_.emplace(raw, static_cast<int>(std::distance(levelTexts_.begin(), known)));
}

int TrendSeries::Level(std::uint16_t raw) const {
  const auto found = levelOfRaw_.find(raw);
  // An unknown raw value gets level 0, the first text's level.
  return found == levelOfRaw_.end() ? 0 : found->second;
}

}  // namespace vfd
