#pragma once
// The slider as the original toolkit's horizontal track bar answers keys: Left and Up lower
// the position by a step, Right and Down raise it; Page Up lowers and Page Down raises it by
// a page; Home and End go to the ends. (A plain slider raises it with Up and Page Up.) Its
// tick marks are drawn in the palette's text colour, legible on a dark theme too, where the
// style's own shade of the window colour all but vanishes.

#include <QSlider>

namespace vfd {

class TrackBarSlider final : public QSlider {
 public:
  explicit TrackBarSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vfd
