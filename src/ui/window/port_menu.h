#pragma once
// The status bar's port panel chooses the port: a click on it, or its key anywhere in the
// window, opens the list of the machine's serial ports, "Hálózati port…" for a device server
// on the network and "Egyéb…" for a path.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/serial/port_list.h"

namespace vfd {

inline constexpr std::string_view kNetworkPortText = "Hálózati port…";
inline constexpr std::string_view kOtherPortText = "Egyéb…";

// A menu line for a port: the device, the adapter's maker and product, the stable name.
std::string PortMenuText(const PortInfo& port);
// The name a choice of that port opens: the stable name where there is one, which stays
// with the adapter when it is plugged in again elsewhere.
std::string PortMenuName(const PortInfo& port);

class PortMenu : public QObject {
 public:
  using Lister = std::function<std::vector<PortInfo>()>;

  // `choose` gets the name of the port picked.
  PortMenu(QLabel& panel, std::function<void(std::string)> choose, Lister list = ListPorts);

  // On the key; in the window's actions.
  QAction* Action() const { return action_; }
  // The menu as it would open now: a line per port, then "Hálózati port…" and "Egyéb…".
  std::unique_ptr<QMenu> Build();
  void Open();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AskForPath();
  // Asks until the address is one (or the question is cancelled).
  void AskForAddress();

  QLabel& panel_;
  std::function<void(std::string)> choose_;
  Lister list_;
  QAction* action_;
};

}  // namespace vfd
