/*
 * Paints a QCustomPlot in a widget palette's colours: Base fills the background and legend, Text
 * draws axes, ticks, labels and the legend's text and border, and Mid draws a dotted grid; one
 * replot is then queued.
 */
#include "ui/trend/plot_palette.h"

#include <qcustomplot.h>

namespace vfd {

void ApplyPalette(QCustomPlot& plot, const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::Text);
  const QColor grid = palette.color(QPalette::Mid);
  plot.setBackground(base);
  for (QCPAxisRect* rect : plot.axisRects()) {
    for (QCPAxis* axis : rect->axes()) {
      axis->setBasePen(QPen(text));
      axis->setTickPen(QPen(text));
      axis->setSubTickPen(QPen(text));
      axis->setTickLabelColor(text);
      axis->setLabelColor(text);
      axis->grid()->setPen(QPen(grid, 0, Qt::DotLine));
    }
  }
  plot.legend->setBrush(base);
  plot.legend->setTextColor(text);
  plot.legend->setBorderPen(QPen(text));
  plot.replot(QCustomPlot::rpQueuedReplot);
}

}  // namespace vfd
