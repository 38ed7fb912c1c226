#pragma once
// The colour of each followed value, the same in the trend window and in the run's report.

#include <QColor>
#include <array>
#include <cstddef>

namespace vfd {

inline constexpr std::array<QRgb, 8> kSeriesColours{0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e,
                                                    0x9467bd, 0x8c564b, 0xe377c2, 0x17becf};

// Colours repeat after the eighth series.
inline QColor SeriesColour(std::size_t series) {
  return QColor(kSeriesColours[series % kSeriesColours.size()]);
}

}  // namespace vfd
