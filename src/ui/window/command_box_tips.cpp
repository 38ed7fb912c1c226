/*
 * Keeps each catalogue command box's tool tip in step with the poll timer: a child object of the
 * timer writes all tips once, then again from a notifier on the timer's bindable interval.
 */
#include "ui/window/command_box_tips.h"

#include <QProperty>

#include "engine/panel/command_catalogue.h"
#include "engine/panel/command_tips.h"
#include "services/core_loop/qt_text.h"

namespace vfd {

namespace {

// Lives as long as the timer, and with it the notifier that follows its interval.
class CommandToolTips final : public QObject {
 public:
  // Parenting to the timer makes the timer delete this object, and with it the notifier, when the
  // timer goes.
  CommandToolTips(QTimer& timer, std::function<QCheckBox*(int)> boxes, std::string separator)
      : QObject(&timer), timer_(timer), boxes_(std::move(boxes)), separator_(std::move(separator)) {
    Show();
    notifier_ = timer_.bindableInterval().addNotifier([this] { Show(); });
  }

 private:
  void Show() {
    for (const CommandEntry& entry : kCommandCatalogue) {
      boxes_(entry.box)->setToolTip(QtText(CommandToolTip(entry, timer_.interval(), separator_)));
    }
  }

  QTimer& timer_;
  std::function<QCheckBox*(int)> boxes_;
  std::string separator_;
  QPropertyNotifier notifier_;
};

}  // namespace

void KeepCommandToolTips(QTimer& timer, std::function<QCheckBox*(int box)> boxes,
                         std::string separator) {
  // The object created here is owned by the timer through its QObject parent.
  new CommandToolTips(timer, std::move(boxes), std::move(separator));
}

}  // namespace vfd
