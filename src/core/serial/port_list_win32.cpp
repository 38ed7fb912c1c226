// The serial ports of a Windows machine: the COM devices the system has names for.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <string_view>

#include "core/serial/port_list.h"

namespace vfd {

std::vector<PortInfo> ListPorts() {
  std::vector<PortInfo> ports;
  std::vector<char> names(64 * 1024);
  const DWORD length = QueryDosDeviceA(nullptr, names.data(), static_cast<DWORD>(names.size()));
  for (const char* name = names.data(); length != 0 && *name != '\0';
       name += std::string_view(name).size() + 1) {
    const std::string_view text(name);
    if (text.size() > 3 && text.starts_with("COM"))
      ports.push_back({std::string(text), {}, {}, {}, {}});
  }
  // COM2 before COM10.
  std::sort(ports.begin(), ports.end(), [](const PortInfo& a, const PortInfo& b) {
    return a.device.size() != b.device.size() ? a.device.size() < b.device.size()
                                              : a.device < b.device;
  });
  return ports;
}

}  // namespace vfd
