#pragma once
// The slider as the original toolkit's horizontal track bar answers keys: Left and Up lower
// the position by a step, Right and Down raise it; Page Up lowers and Page Down raises it by
// a page; Home and End go to the ends. (A plain slider raises it with Up and Page Up.)

#include <QSlider>

namespace vfd {

class TrackBarSlider final : public QSlider {
 public:
  explicit TrackBarSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vfd
