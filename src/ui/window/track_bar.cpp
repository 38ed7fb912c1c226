/*
 * A horizontal slider that maps the arrow and page keys to its own step actions and draws tick
 * marks on top of the base paint. Keys it does not map go to QSlider unchanged.
 */
#include "ui/window/track_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace vfd {

void TrackBarSlider::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      triggerAction(SliderSingleStepSub);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      triggerAction(SliderSingleStepAdd);
      break;
    case Qt::Key_PageUp:
      triggerAction(SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      triggerAction(SliderPageStepAdd);
      break;
    default:
      // The base class decides on accepting these itself.
      QSlider::keyPressEvent(event);  // Home, End and the rest as usual
      return;
  }
  // Accepted, so the key does not reach the parent.
  event->accept();
}

void TrackBarSlider::paintEvent(QPaintEvent* event) {
  QSlider::paintEvent(event);
  // Draws only ticks placed below, and only with a positive interval, which the loop below needs
  // in order to advance.
  if (tickPosition() != TicksBelow || tickInterval() <= 0) return;
  QStyleOptionSlider option;
  initStyleOption(&option);
  // Where the style puts the handle's centre for a value: its length's half in from either end.
  const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
  const int room = style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, this);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  // Each mark starts 2 pixels under the groove and is at most 4 long, clipped to the widget's last
  // row.
  const int top = groove.bottom() + 2;
  const int bottom = std::min(height() - 1, top + 4);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  // For example, with the range 0 to 100 and an interval of 25, marks are drawn at 0, 25, 50, 75
  // and 100.
  for (int value = minimum(); value <= maximum(); value += tickInterval()) {
    const int x = groove.left() +
                  QStyle::sliderPositionFromValue(minimum(), maximum(), value, room) + length / 2;
    painter.drawLine(x, top, x, bottom);
  }
}

}  // namespace vfd
