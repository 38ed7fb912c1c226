#pragma once
// The values followed over a run as a picture: one plot per unit, stacked over a shared time
// axis, so that each value is read against its own unit's scale; a legend in each plot;
// the step boundaries as vertical lines labelled with the step's line in the sequence file.

#include <QByteArray>
#include <cstddef>
#include <vector>

#include "services/report/run_report.h"

namespace vfd {

// The picture's width in the page's pixels; it is drawn at twice that for print.
inline constexpr int kPictureWidth = 900;

// The series' indexes grouped by unit, the units in the order they first appear.
std::vector<std::vector<std::size_t>> SeriesByUnit(const std::vector<ReportSeries>& series);

// The picture as PNG. Draws with the toolkit's widgets: needs a QApplication, which may run
// on the offscreen platform.
QByteArray TrendPicture(const RunReport& report);

}  // namespace vfd
