// The serial ports of a Linux machine, from libudev: the tty devices that sit on hardware,
// with the maker, product and serial number of a USB adapter. The stable name is udev's
// link in /dev/serial/by-id.

#include <libudev.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/serial/port_list.h"

namespace vfd {
namespace {

constexpr const char* kStableFolder = "/dev/serial/by-id";

struct UdevFree {
  void operator()(udev* u) const { udev_unref(u); }
  void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
  void operator()(udev_device* d) const { udev_device_unref(d); }
};
template <typename T>
using Owned = std::unique_ptr<T, UdevFree>;

std::string Text(const char* value) {
  return value != nullptr ? value : "";
}

// A built-in UART's driver registers every slot it has room for; the port type in sysfs
// (0 for none) tells the ones with a UART behind them, without opening any.
bool HasHardware(udev_device* tty, udev_device* parent) {
  if (Text(udev_device_get_driver(parent)) != "serial8250") return true;
  const std::string type = Text(udev_device_get_sysattr_value(tty, "type"));
  return !type.empty() && type != "0";
}

}  // namespace

std::vector<PortInfo> ListPorts() {
  std::vector<PortInfo> ports;
  const Owned<udev> context(udev_new());
  if (!context) return ports;
  const Owned<udev_enumerate> found(udev_enumerate_new(context.get()));
  udev_enumerate_add_match_subsystem(found.get(), "tty");
  udev_enumerate_scan_devices(found.get());
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(found.get())) {
    const Owned<udev_device> tty(
        udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
    if (!tty) continue;
    // Consoles and pseudo-terminals sit on no device.
    udev_device* parent = udev_device_get_parent(tty.get());
    const char* node = udev_device_get_devnode(tty.get());
    if (parent == nullptr || node == nullptr || !HasHardware(tty.get(), parent)) continue;
    PortInfo port{node, StableNameOf(node, kStableFolder), {}, {}, {}};
    // The adapter: the USB device above the tty (parents belong to their child).
    if (udev_device* usb =
            udev_device_get_parent_with_subsystem_devtype(tty.get(), "usb", "usb_device")) {
      port.maker = Text(udev_device_get_sysattr_value(usb, "manufacturer"));
      port.product = Text(udev_device_get_sysattr_value(usb, "product"));
      port.serialNumber = Text(udev_device_get_sysattr_value(usb, "serial"));
    }
    ports.push_back(std::move(port));
  }
  std::sort(ports.begin(), ports.end(),
            [](const PortInfo& a, const PortInfo& b) { return a.device < b.device; });
  return ports;
}

}  // namespace vfd
