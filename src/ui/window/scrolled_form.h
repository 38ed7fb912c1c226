#pragma once
// The form on a screen too small for it: the window opens no larger than the screen's room,
// can be resized up to the form's size, and the form scrolls above the status bar, which
// stays in view. Where the form fits, nothing changes: the window keeps its fixed size.

#include <QSize>
#include <QWidget>

namespace vfd {

// Call once the controls stand on `window` (before the tab order is set: the controls move
// into the scrolled area). Returns whether the form scrolls.
bool ScrollWhereTooSmall(QWidget& window, QWidget& statusBar, QSize form);

}  // namespace vfd
