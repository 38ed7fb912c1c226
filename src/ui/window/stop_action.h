#pragma once
// The stop action of the command group: its key works anywhere in the window, and it stands
// in the group's right-click menu.

#include <QAction>
#include <QGroupBox>
#include <functional>

namespace vfd {

// Adds the action to `group` (its menu and its tool tip) and calls `stop` when it is
// triggered.
QAction* AddStopAction(QGroupBox& group, std::function<void()> stop);

}  // namespace vfd
