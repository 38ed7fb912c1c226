#pragma once
// An open the caller does not wait for. A network port's resolution, connect and negotiation
// take up to kConnectLimit (net_device.h), and a name server longer: they run on a worker
// thread of their own, so that the window's thread goes on meanwhile. Any other port opens at
// once, in the call.

#include <memory>
#include <optional>

#include "core/serial/port_device.h"

namespace vfd::device {

class PendingOpen {
 public:
  PendingOpen(const char* name, int baud);
  // Dropped before its end, the open finishes on the worker by itself, and the device it
  // opened is closed there.
  ~PendingOpen();
  PendingOpen(const PendingOpen&) = delete;
  PendingOpen& operator=(const PendingOpen&) = delete;

  // The open's outcome once it has ended (taken once), nothing while it goes on; never waits.
  std::optional<OpenedDevice> Take();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace vfd::device
