// The machine's own ports as libudev finds them, and the stable name of a port through a
// by-id folder whose link leads to a pseudo-terminal. No port is opened.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/serial/port_list.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

namespace fs = std::filesystem;

bool IsCharacterDevice(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The kernel's view, read from sysfs by another road: a tty on a device, and for a built-in
// UART's slot one with a UART behind it.
std::vector<std::string> PortsInSysfs() {
  std::vector<std::string> devices;
  std::error_code error;
  for (const auto& tty : fs::directory_iterator("/sys/class/tty", error)) {
    if (!fs::exists(tty.path() / "device")) continue;
    const std::string driver = fs::read_symlink(tty.path() / "device" / "driver", error).filename();
    if (driver == "serial8250" && FirstLine(tty.path() / "type") == "0") continue;
    devices.push_back("/dev/" + tty.path().filename().string());
  }
  std::sort(devices.begin(), devices.end());
  return devices;
}

TEST(PortListPosix, ListsTheMachinesPortsAndNothingElse) {
  const std::vector<PortInfo> ports = ListPorts();
  std::vector<std::string> devices;
  for (const PortInfo& port : ports) {
    devices.push_back(port.device);
    EXPECT_TRUE(IsCharacterDevice(port.device)) << port.device;
    EXPECT_FALSE(port.device.starts_with("/dev/pts/")) << "no pseudo-terminal";
    EXPECT_NE(port.device, "/dev/tty0") << "no virtual console";
  }
  EXPECT_EQ(devices, PortsInSysfs());
  if (ports.empty()) std::cout << "this machine has no serial port\n";
  EXPECT_FALSE(PortListText(ports).empty());
}

TEST(PortListPosix, StableNameIsTheLinkThatLeadsToThePort) {
  testing::PtyPair pty;
  testing::PtyPair other;
  char folder[] = "/tmp/by-id_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string link = std::string(folder) + "/usb-Maker_Adapter_A1B2-if00-port0";
  ASSERT_EQ(symlink(pty.path().c_str(), link.c_str()), 0);
  const std::string otherLink = std::string(folder) + "/usb-Maker_Adapter_C3D4-if00-port0";
  ASSERT_EQ(symlink(other.path().c_str(), otherLink.c_str()), 0);

  EXPECT_EQ(StableNameOf(pty.path(), folder), link);
  EXPECT_EQ(StableNameOf(other.path(), folder), otherLink);
  EXPECT_EQ(StableNameOf("/dev/null", folder), "");
  EXPECT_EQ(StableNameOf(pty.path(), "/nonexistent-folder"), "");

  fs::remove_all(folder);
}

}  // namespace
}  // namespace vfd
