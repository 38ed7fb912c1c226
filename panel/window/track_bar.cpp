/*
 * Remaps the arrow and page keys of a horizontal slider to step actions and hands every other key
 * to QSlider.
 */
#include "panel/window/track_bar.h"

#include <QKeyEvent>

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
      QSlider::keyPressEvent(event);  // Home, End and the rest as usual
      return;
  }
  // Accepting keeps the handled key from reaching the parent widget.
  event->accept();
}

}  // namespace vfd
