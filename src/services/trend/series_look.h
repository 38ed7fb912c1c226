#pragma once
// How followed values look wherever they are drawn, the trend window and a run's report alike:
// each series' colour and the axes' names. Toolkit-free: a colour is its 0xRRGGBB.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vfd {

inline constexpr std::array<std::uint32_t, 8> kSeriesColours{
    0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b, 0xe377c2, 0x17becf};

// Colours repeat after the eighth series.
constexpr std::uint32_t SeriesRgb(std::size_t series) {
  return kSeriesColours[series % kSeriesColours.size()];
}

inline constexpr std::string_view kTimeAxisLabel = "idő [s]";
inline constexpr std::string_view kNoUnitAxisLabel = "érték";

}  // namespace vfd
