#include "ui/widgets/screen_room.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace vfd {

QSize RoomOnScreen(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  // The frame is the window manager's and unknown before the window is shown: a generous
  // border, and the style's title bar, stand in for it.
  constexpr int kBorder = 8;
  const int frame = 2 * kBorder;
  const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  const QSize room = screen->availableGeometry().size() - QSize(frame, frame + title);
  return room.expandedTo(QSize(1, 1));
}

}  // namespace vfd
