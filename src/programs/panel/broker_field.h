#pragma once
// The broker's state in the window: a small field at the right of the status bar's last
// panel, for TieBroker (programs/common/broker_link.h) to show its changes in.

#include "programs/common/broker_link.h"

class QLabel;

namespace vfd {

// Places the field in `statusPanel` (the status bar's last panel), saying the broker is not
// reached yet; what it returns shows each change there.
BrokerShown BrokerStatusField(QLabel& statusPanel);

}  // namespace vfd
