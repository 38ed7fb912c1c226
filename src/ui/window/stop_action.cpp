#include "ui/window/stop_action.h"

#include <QKeySequence>
#include <string>

#include "engine/panel/run_commands.h"
#include "services/core_loop/qt_text.h"

namespace vfd {

QAction* AddStopAction(QGroupBox& group, std::function<void()> stop) {
  auto* action = new QAction(QtText(kStopActionText), &group);
  action->setObjectName("StopAction");
  // F12: no control of the window takes it for itself (the check boxes take Space, the text
  // fields printable keys and their editing keys), and it is no input method's switch, as
  // Ctrl+Space is on many desktops.
  action->setShortcut(QKeySequence(QtText(kStopKey)));
  action->setShortcutContext(Qt::WindowShortcut);
  action->setShortcutVisibleInContextMenu(true);
  const QString tip = QtText(std::string(kStopActionText) + " (" + std::string(kStopKey) +
                             "): " + std::string(kStopToolTip));
  action->setToolTip(tip);
  group.setToolTip(tip);
  group.addAction(action);
  group.setContextMenuPolicy(Qt::ActionsContextMenu);
  QObject::connect(action, &QAction::triggered, &group, [stop = std::move(stop)] { stop(); });
  return action;
}

}  // namespace vfd
