/*
 * Draws the run's followed values with QCustomPlot and returns the result as PNG bytes.
 * SeriesByUnit groups the series by unit, and each group gets its own axis rect, stacked in one
 * column. All rects share the time range from EndSeconds and a margin group, and each has a legend
 * inset at its top right. MarkSteps then draws a dashed line at each step that ran across every
 * rect, with line-number labels on the top rect spaced so they do not crowd. The image grows by
 * kPlotHeight for each unit plot and is rendered at kPrintScale. With no series at all, one empty
 * plot carries a notice instead.
 */
#include "services/report/report_picture.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QLocale>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "services/core_loop/qt_text.h"
#include "services/report/report_texts.h"
#include "services/trend/series_look.h"

namespace vfd {

namespace {

constexpr int kPlotHeight = 260;       // of each unit's plot
constexpr int kTimeAxisRoom = 50;      // below the last plot: the time axis's numbers and label
constexpr double kPrintScale = 2.0;    // pixels drawn per pixel of the page
constexpr int kLabelGapPx = 28;        // between step labels; closer ones are left unlabelled
constexpr double kValueMargin = 0.05;  // of the value range, above and below
// EndSeconds never goes below this, so even a run with no elapsed time gets a time axis from 0 to
// 1 s.
constexpr double kMinimumSeconds = 1.0;
constexpr int kSparsePxPerPoint = 6;  // fewer points than this: each one marked
constexpr double kPenWidth = 1.6;
constexpr double kScatterSize = 6;
const QColor kMarkColour(0x90, 0x90, 0x90);

struct Range {
  double low;
  double high;
};

// The values' range with a margin; a flat or empty series still gets a span.
Range ValueRange(const RunReport& report, const std::vector<std::size_t>& group) {
  // The range starts as +inf and -inf; if no finite value is found, low stays above high and the
  // fallback below is used.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (std::size_t index : group) {
    for (const ReportSeries::Point& point : report.series[index].points) {
      if (!std::isfinite(point.value)) continue;
      low = std::min(low, point.value);
      high = std::max(high, point.value);
    }
  }
  // No finite value in any series of the group: the axis shows 0 to 1.
  if (low > high) return {0, 1};
  if (low == high) {
    // A flat series gets ±10% of its value: all 50 gives 45..55, all -20 gives -22..-18, and all 0
    // gives -1..1.
    const double half = low == 0 ? 1 : std::abs(low) * 0.1;
    return {low - half, high + half};
  }
  // Otherwise 5% of the span is added on each side: values 10..30 give a margin of 1 and an axis
  // of 9..31.
  const double margin = (high - low) * kValueMargin;
  return {low - margin, high + margin};
}

double EndSeconds(const RunReport& report) {
  // The end is the latest of the total time, the last point and the end of the last step, so no
  // point or step mark falls past the axis.
  double end = std::max(report.totalSeconds, kMinimumSeconds);
  for (const ReportSeries& series : report.series) {
    for (const ReportSeries::Point& point : series.points) end = std::max(end, point.seconds);
  }
  for (const ReportStep& step : report.steps) {
    end = std::max(end, step.startSeconds + step.tookSeconds);
  }
  return end;
}

QString LegendText(const ReportSeries& series) {
  // A name "x" with unit "V" gives "x [V]"; a series without a unit shows its name alone.
  if (series.unit.empty()) return QtText(series.name);
  return QtText(series.name + " [" + series.unit + "]");
}

QCPAxisRect* AddUnitPlot(QCustomPlot& plot, int row, QCPMarginGroup& margins, std::string_view unit,
                         Range range, double endSeconds) {
  // The plot owns the rect. Placing it at the given row in column 0 stacks the unit plots top to
  // bottom.
  auto* rect = new QCPAxisRect(&plot);
  plot.plotLayout()->addElement(row, 0, rect);
  // With a shared margin group, all rects get the same left and right margins, so the time axes
  // line up even when the value labels differ in width.
  rect->setMarginGroup(QCP::msLeft | QCP::msRight, &margins);
  rect->axis(QCPAxis::atLeft)->setLabel(QtText(unit.empty() ? kNoUnitAxisLabel : unit));
  rect->axis(QCPAxis::atLeft)->setRange(range.low, range.high);
  rect->axis(QCPAxis::atBottom)->setRange(0, endSeconds);
  // A pen width of 0 is cosmetic, so the grid stays one pixel wide whatever the scale.
  for (QCPAxis* axis : rect->axes()) axis->grid()->setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 0));
  return rect;
}

void AddSeries(QCustomPlot& plot, QCPAxisRect& rect, QCPLegend& legend, const ReportSeries& series,
               std::size_t colour) {
  // The graph is drawn on this rect's own axes, so it appears only in its unit's plot.
  QCPGraph* graph = plot.addGraph(rect.axis(QCPAxis::atBottom), rect.axis(QCPAxis::atLeft));
  QVector<double> seconds;
  QVector<double> values;
  for (const ReportSeries::Point& point : series.points) {
    seconds.append(point.seconds);
    values.append(point.value);
  }
  graph->setData(seconds, values);
  graph->setName(LegendText(series));
  // The colour follows the series' index in report.series, not its place within the group.
  graph->setPen(QPen(QColor(SeriesRgb(colour)), kPenWidth));
  // When the point count times kSparsePxPerPoint is less than the picture's width, each point also
  // gets a disc, so a short series stays visible.
  if (static_cast<int>(series.points.size()) * kSparsePxPerPoint < kPictureWidth) {
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, kScatterSize));
  }
  // The series joins only this group's legend, because TrendPicture turns off automatic adding to
  // a legend.
  graph->addToLegend(&legend);
}

// A vertical line at each step that ran, across every plot; its line number over the top
// plot where there is room for it.
void MarkSteps(QCustomPlot& plot, const RunReport& report, double endSeconds) {
  const QList<QCPAxisRect*> rects = plot.axisRects();
  // Converts the label gap from pixels to seconds: endSeconds * kLabelGapPx / kPictureWidth.
  const double labelGapSeconds = endSeconds * kLabelGapPx / kPictureWidth;
  double lastLabel = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < report.steps.size(); ++i) {
    const ReportStep& step = report.steps[i];
    if (step.result == StepResult::kNotRun) continue;
    for (QCPAxisRect* rect : rects) {
      auto* line = new QCPItemStraightLine(&plot);
      line->setClipAxisRect(rect);
      line->setPen(QPen(kMarkColour, 1, Qt::DashLine));
      for (QCPItemPosition* end : {line->point1, line->point2}) {
        end->setAxes(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
      }
      // Two points with the same time give an endless vertical line; the y values 0 and 1 only set
      // its direction.
      line->point1->setCoords(step.startSeconds, 0);
      line->point2->setCoords(step.startSeconds, 1);
    }
    // lastLabel starts at -inf, so the first step that ran is always labelled. The gap is measured
    // from the last labelled step, so a step that comes too close gets its line but no number.
    if (step.startSeconds - lastLabel < labelGapSeconds) continue;
    lastLabel = step.startSeconds;
    QCPAxisRect* top = rects.front();
    auto* label = new QCPItemText(&plot);
    label->setClipAxisRect(top);
    label->position->setAxes(top->axis(QCPAxis::atBottom), top->axis(QCPAxis::atLeft));
    label->position->setAxisRect(top);
    // The x position is in seconds and the y position is a ratio of the rect, where 0 is the top
    // edge, so the labels sit at the top whatever the values are.
    label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    label->position->setCoords(step.startSeconds, 0);
    label->setPositionAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setPadding(QMargins(3, 0, 0, 0));  // off the line, and off the axis at 0 s
    label->setColor(kMarkColour.darker());
    // Uses the step's line number when it has one, otherwise its 1-based place in report.steps.
    label->setText(QString::number(step.line > 0 ? step.line : static_cast<int>(i) + 1));
  }
}

void SayNoSeries(QCustomPlot& plot) {
  // Relies on the single rect that TrendPicture adds when there are no groups; the text sits at
  // its centre.
  QCPAxisRect* rect = plot.axisRects().front();
  auto* text = new QCPItemText(&plot);
  text->setClipAxisRect(rect);
  text->position->setAxisRect(rect);
  text->position->setType(QCPItemPosition::ptAxisRectRatio);
  text->position->setCoords(0.5, 0.5);
  text->setText(QtText(kNoSeriesText));
}

}  // namespace

// Groups keep the order in which their units first appear: units V, A, V give {0, 2} and {1}. An
// empty unit forms a group of its own.
std::vector<std::vector<std::size_t>> SeriesByUnit(const std::vector<ReportSeries>& series) {
  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::string> units;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const auto found = std::find(units.begin(), units.end(), series[i].unit);
    if (found == units.end()) {
      units.push_back(series[i].unit);
      groups.push_back({i});
    } else {
      groups[static_cast<std::size_t>(found - units.begin())].push_back(i);
    }
  }
  return groups;
}

QByteArray TrendPicture(const RunReport& report) {
  QCustomPlot plot;
  // The Hungarian locale gives the tick numbers a decimal comma to match SecondsText. Without the
  // group separator, 1000 is shown as "1000".
  QLocale locale(QLocale::Hungarian, QLocale::Hungary);
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  plot.setLocale(locale);
  plot.setAutoAddPlottableToLegend(false);
  // Clearing the layout removes the default rect, so the layout holds only the unit plots,
  // starting at row 0.
  plot.plotLayout()->clear();
  auto* margins = new QCPMarginGroup(&plot);
  const double endSeconds = EndSeconds(report);

  const std::vector<std::vector<std::size_t>> groups = SeriesByUnit(report.series);
  // This keeps at least one rect in place, which the later rects.back() and the front() call in
  // MarkSteps depend on.
  if (groups.empty()) {
    AddUnitPlot(plot, 0, *margins, {}, {0, 1}, endSeconds);
    SayNoSeries(plot);
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // Every member of a group shares the unit, so the first member's unit is taken.
    const std::string& unit = report.series[groups[g].front()].unit;
    QCPAxisRect* rect = AddUnitPlot(plot, static_cast<int>(g), *margins, unit,
                                    ValueRange(report, groups[g]), endSeconds);
    auto* legend = new QCPLegend;
    rect->insetLayout()->addElement(legend, Qt::AlignTop | Qt::AlignRight);
    // On the legend layer the box is drawn above the graphs; its semi-transparent white fill lets
    // the lines show through faintly.
    legend->setLayer("legend");
    legend->setBrush(QColor(255, 255, 255, 220));
    for (std::size_t index : groups[g]) {
      AddSeries(plot, *rect, *legend, report.series[index], index);
    }
  }
  // Only the lowest plot carries the time axis's numbers and label.
  const QList<QCPAxisRect*> rects = plot.axisRects();
  for (QCPAxisRect* rect : rects) {
    rect->axis(QCPAxis::atBottom)->setTickLabels(rect == rects.back());
  }
  rects.back()->axis(QCPAxis::atBottom)->setLabel(QtText(kTimeAxisLabel));
  MarkSteps(plot, report, endSeconds);

  // Two unit plots give 2 * 260 + 50 = 570 page pixels of height, and the pixmap is drawn at
  // kPrintScale times that size.
  const int height = kPlotHeight * static_cast<int>(rects.size()) + kTimeAxisRoom;
  const QPixmap pixmap = plot.toPixmap(kPictureWidth, height, kPrintScale);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  pixmap.save(&buffer, "PNG");
  return png;
}

}  // namespace vfd
