// Which device a port name opens: a network name goes to the network back end, any other to
// the platform's serial port.

#include "core/serial/port_device.h"

#include "core/serial/net_address.h"
#include "core/serial/net_device.h"

namespace vfd::device {
namespace {

// Owns the handle of an opened local port and forwards each Device call to the platform's handle
// functions; the handle is closed when the object is destroyed, and copying is deleted so it is
// closed only once.
class LocalPort final : public Device {
 public:
  explicit LocalPort(Handle handle) : handle_(handle) {}
  ~LocalPort() override { Close(handle_); }
  LocalPort(const LocalPort&) = delete;
  LocalPort& operator=(const LocalPort&) = delete;

  int Waiting() override { return device::Waiting(handle_); }
  int WaitAndRead(std::uint8_t* into, int count, int milliseconds) override {
    return device::WaitAndRead(handle_, into, count, milliseconds);
  }
  int Read(std::uint8_t* into, int count) override { return device::Read(handle_, into, count); }
  int Unsent() override { return device::Unsent(handle_); }
  int Write(const std::uint8_t* data, int count, Deadline deadline) override {
    return device::Write(handle_, data, count, deadline);
  }
  int Purge() override { return device::Purge(handle_); }
  bool Gone() override { return device::Gone(handle_); }

 private:
  Handle handle_;
};

}  // namespace

// A null name goes to the platform Open. A failed open yields no device with Open's failure text
// and cause; a success wraps the handle in LocalPort with an empty failure and kOther.
OpenedDevice OpenDevice(const char* name, int baud) {
  if (name != nullptr && IsNetworkName(name)) return OpenNetwork(name, baud);
  const Opened opened = Open(name, baud);
  if (opened.handle == kNoPort) return {nullptr, opened.failure, opened.cause};
  return {std::make_unique<LocalPort>(opened.handle), {}, OpenCause::kOther};
}

}  // namespace vfd::device
