#include "core/serial/pending_open.h"

#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "core/serial/net_address.h"

namespace vfd::device {

struct PendingOpen::Shared {
  std::mutex mutex;
  std::optional<OpenedDevice> outcome;  // guarded by mutex
};

PendingOpen::PendingOpen(const char* name, int baud) : shared_(std::make_shared<Shared>()) {
  if (name == nullptr || !IsNetworkName(name)) {
    shared_->outcome = OpenDevice(name, baud);
    return;
  }
  try {
    // Detached: the program's end never waits for a device server that does not answer.
    std::thread([shared = shared_, name = std::string(name), baud] {
      OpenedDevice opened = OpenDevice(name.c_str(), baud);
      const std::lock_guard lock(shared->mutex);
      shared->outcome = std::move(opened);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the open holds the caller, as it would have without one.
    shared_->outcome = OpenDevice(name, baud);
  }
}

PendingOpen::~PendingOpen() = default;

std::optional<OpenedDevice> PendingOpen::Take() {
  const std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->outcome, std::nullopt);
}

}  // namespace vfd::device
