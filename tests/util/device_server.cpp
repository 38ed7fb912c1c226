#include "util/device_server.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "util/local_port.h"

namespace vfd::testing {
namespace {

constexpr const char* kSer2net = "/usr/sbin/ser2net";

}  // namespace

DeviceServer::DeviceServer(std::string device, std::string settings, bool rfc2217)
    : rfc2217_(rfc2217) {
  if (access(kSer2net, X_OK) != 0) {
    ADD_FAILURE() << kSer2net << " is missing: the network port tests need Debian's ser2net "
                  << "(scripts/setup.sh test installs it, as ./test does)";
    return;
  }
  char folder[] = "/tmp/device_server_XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    ADD_FAILURE() << "no folder for the ser2net configuration";
    return;
  }
  folder_ = folder;
  port_ = FreePort();
  config_ = folder_ + "/ser2net.yaml";
  // kickolduser: a panel that reconnects before the server noticed its old connection gone
  // takes the line over instead of being turned away.
  std::ofstream(config_) << "connection: &line\n"
                         << "  accepter: " << (rfc2217 ? "telnet(rfc2217)," : "")
                         << "tcp,127.0.0.1," << port_ << "\n"
                         << "  connector: serialdev," << device << "," << settings << ",local\n"
                         << "  options:\n"
                         << "    kickolduser: true\n"
                         << "    mdns: false\n";
  EXPECT_TRUE(Start()) << "ser2net does not listen on port " << port_;
}

DeviceServer::~DeviceServer() {
  Stop();
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string DeviceServer::PortName() const {
  return std::string(rfc2217_ ? "rfc2217" : "tcp") + "://127.0.0.1:" + std::to_string(port_);
}

bool DeviceServer::Start() {
  if (pid_ > 0 || config_.empty()) return false;
  // -n: in the foreground, as the test's child; -u: no UUCP lock files for the test's pty.
  pid_ = StartListening(kSer2net, {"-n", "-u", "-c", config_.c_str()}, port_);
  return pid_ > 0;
}

void DeviceServer::Stop() {
  StopDaemon(pid_);
}

}  // namespace vfd::testing
