#include "core/serial/port_list.h"

#include <filesystem>
#include <system_error>

namespace vfd {

std::string StableNameOf(const std::string& device, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Finds the stable link that names a device and formats the --list-ports listing from the
  // PortInfo entries the platform back ends gather.
  const fs::path target = fs::canonical(device, error);
  if (error) return {};
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::error_code linkError;
    if (entry.is_symlink(linkError) && fs::canonical(entry.path(), linkError) == target) {
      return entry.path().string();
    }
  }
  return {};
}

std::string PortListText(const std::vector<PortInfo>& ports) {
  if (ports.empty()) return "Nem található soros port.\n";
  std::string text;
  for (const PortInfo& port : ports) {
    text += port.device;
    if (!port.stableName.empty()) text += "  " + port.stableName;
    text += '\n';
    std::string about;
    const auto add = [&](const char* what, const std::string& value) {
      if (value.empty()) return;
      if (!about.empty()) about += ", ";
      about += what + value;
    };
    add("gyártó: ", port.maker);
    add("termék: ", port.product);
    add("sorozatszám: ", port.serialNumber);
    // The detail line appears only when maker, product or serial number is nonempty; maker M and
    // serial S give "gyártó: M, sorozatszám: S".
    if (!about.empty()) text += "    " + about + '\n';
  }
  return text;
}

}  // namespace vfd
