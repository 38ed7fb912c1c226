#pragma once
// How much of the screen a new window may take: the available area (without the desktop's
// panels) of the screen it opens on, less its title bar and frame, in the window's own
// (scaled) pixels.

#include <QSize>
#include <QWidget>

namespace vfd {

QSize RoomOnScreen(const QWidget& window);

// `wanted`, made no larger than the room on the window's screen.
inline QSize SizeOnScreen(const QWidget& window, QSize wanted) {
  return wanted.boundedTo(RoomOnScreen(window));
}

}  // namespace vfd
