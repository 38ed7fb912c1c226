#pragma once
// The plot in the colours of the window's palette, so that a dark desktop theme gets a dark
// plot with light text rather than a white sheet.

#include <QPalette>

class QCustomPlot;

namespace vfd {

// Background, axes, ticks, labels, grid and legend; the axes added later included when
// called again (on every change of the palette, and after an axis is added).
void ApplyPalette(QCustomPlot& plot, const QPalette& palette);

}  // namespace vfd
