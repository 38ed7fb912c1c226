#pragma once
// The serial ports the machine has, for --list-ports: found through what the platform keeps
// about its devices, never by opening one (an open of the console's port disturbs it).
// One back end per platform: port_list_posix.cpp (libudev), port_list_win32.cpp.

#include <string>
#include <vector>

namespace vfd {

struct PortInfo {
  std::string device;      // what --port takes: /dev/ttyUSB0, COM3
  std::string stableName;  // a name that stays with the adapter (/dev/serial/by-id/...)
  // Of a USB adapter, as it tells them; empty for other ports.
  std::string maker;
  std::string product;
  std::string serialNumber;
  bool operator==(const PortInfo&) const = default;
};

// In the order of their device names.
std::vector<PortInfo> ListPorts();

// The link in `folder` that points at `device`; empty when none does.
std::string StableNameOf(const std::string& device, const std::string& folder);

// The listing as --list-ports prints it: a line per port, and one for the adapter's maker,
// product and serial number where there are such.
std::string PortListText(const std::vector<PortInfo>& ports);

}  // namespace vfd
