/*
 * Builds the port chooser on a status bar label: a window-wide shortcut action and a left-click
 * filter both open a menu built afresh from the port lister. Each port line hands its stable or
 * device name to the choose callback; the two last entries ask for a network address, asking again
 * until ParseNetAddress accepts it, or for a free path. The PortMenu and its action are children
 * of the panel.
 */
#include "ui/window/port_menu.h"

#include <QEvent>
#include <QInputDialog>
#include <QKeySequence>
#include <QMouseEvent>

#include "core/serial/net_address.h"
#include "engine/panel/port_texts.h"
#include "services/core_loop/qt_text.h"

namespace vfd {

// Example: device "/dev/ttyUSB0", maker "M", product "P" and stable name "S" give "/dev/ttyUSB0 –
// M P (S)"; with no maker and no stable name it is "/dev/ttyUSB0 – P".
std::string PortMenuText(const PortInfo& port) {
  std::string text = port.device;
  std::string about = port.maker;
  if (!port.product.empty()) about += (about.empty() ? "" : " ") + port.product;
  if (!about.empty()) text += " – " + about;
  if (!port.stableName.empty()) text += " (" + port.stableName + ")";
  return text;
}

std::string PortMenuName(const PortInfo& port) {
  return port.stableName.empty() ? port.device : port.stableName;
}

PortMenu::PortMenu(QLabel& panel, std::function<void(std::string)> choose, Lister list)
    : QObject(&panel), panel_(panel), choose_(std::move(choose)), list_(std::move(list)) {
  action_ = new QAction(QtText("Port választása"), &panel);
  action_->setObjectName("PortAction");
  action_->setShortcut(QKeySequence(QtText(kPortKey)));
  // With WindowShortcut and the action added to the window, the key works anywhere in the panel's
  // window.
  action_->setShortcutContext(Qt::WindowShortcut);
  connect(action_, &QAction::triggered, this, [this] { Open(); });
  panel.window()->addAction(action_);
  panel.setCursor(Qt::PointingHandCursor);
  panel.installEventFilter(this);
}

std::unique_ptr<QMenu> PortMenu::Build() {
  // The menu is the panel's child but owned by the unique_ptr; deleting a QObject detaches it from
  // its parent, so it is deleted once.
  auto menu = std::make_unique<QMenu>(&panel_);
  menu->setObjectName("PortMenu");
  for (const PortInfo& port : list_()) {
    QAction* line = menu->addAction(QtText(PortMenuText(port)));
    // Each line captures its name by value, since the list returned by list_ is a temporary.
    connect(line, &QAction::triggered, this, [this, name = PortMenuName(port)] { choose_(name); });
  }
  menu->addSeparator();
  connect(menu->addAction(QtText(kNetworkPortText)), &QAction::triggered, this,
          [this] { AskForAddress(); });
  connect(menu->addAction(QtText(kOtherPortText)), &QAction::triggered, this,
          [this] { AskForPath(); });
  return menu;
}

void PortMenu::Open() {
  const std::unique_ptr<QMenu> menu = Build();
  // exec blocks until the menu closes, then the unique_ptr deletes it; the menu's bottom is placed
  // at the panel's top left, so it opens upward.
  menu->exec(panel_.mapToGlobal(QPoint(0, 0)) - QPoint(0, menu->sizeHint().height()));
}

void PortMenu::AskForPath() {
  bool given = false;
  const QString path = QInputDialog::getText(
      panel_.window(), QtText("Port"),
      QtText("Az eszköz neve vagy elérési útja (például /dev/ttyUSB0 vagy COM3):"),
      QLineEdit::Normal, {}, &given);
  // A blank or whitespace-only answer, like a cancelled one, chooses nothing.
  if (given && !path.trimmed().isEmpty()) choose_(path.trimmed().toStdString());
}

void PortMenu::AskForAddress() {
  const std::string question =
      "A soros eszközszerver címe:\n"
      "tcp://GÉP:PORT, ha a soros oldala már 38400 baud, 8N1 (például tcp://192.168.1.20:4001);\n"
      "rfc2217://GÉP:PORT, ha a panel állítja be (például rfc2217://szekreny3:2217).";
  // The field starts with the TCP scheme; after a refusal it keeps the rejected text for
  // correction, and the refusal line goes before the question.
  QString address = QtText(kTcpScheme);
  std::string refused;
  for (;;) {
    bool given = false;
    address = QInputDialog::getText(panel_.window(), QtText("Hálózati port"),
                                    QtText(refused + question), QLineEdit::Normal, address, &given)
                  .trimmed();
    if (!given) return;
    const std::string name = address.toStdString();
    if (ParseNetAddress(name)) {
      choose_(name);
      return;
    }
    refused = "Ez nem hálózati port címe: " + name + "\n\n";
  }
}

bool PortMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &panel_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Open();
    // Consuming the release keeps the label from handling the click itself.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vfd
