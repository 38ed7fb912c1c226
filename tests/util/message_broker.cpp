/*
 * Runs mosquitto as the test's child. The constructor checks the binary, makes a private folder,
 * takes a free loopback port and writes a configuration for it, then starts the broker. Start and
 * Stop reuse that one file, so a restart listens on the same port. Missing() holds the reason when
 * no broker can be had.
 */
#include "util/message_broker.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "util/local_port.h"

namespace vfd::testing {
namespace {

constexpr const char* kMosquitto = "/usr/sbin/mosquitto";

}  // namespace

MessageBroker::MessageBroker() {
  if (access(kMosquitto, X_OK) != 0) {
    missing_ = std::string(kMosquitto) +
               " is missing: the broker tests need Debian's mosquitto (scripts/setup.sh test "
               "installs it, as ./test does)";
    // config_ stays empty here, which makes every later Start return false.
    return;
  }
  char folder[] = "/tmp/message_broker_XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    missing_ = "no folder for the broker's configuration";
    return;
  }
  folder_ = folder;
  port_ = FreePort();
  config_ = folder_ + "/mosquitto.conf";
  std::ofstream(config_) << "listener " << port_ << " 127.0.0.1\n"
                         << "allow_anonymous true\n"
                         << "persistence false\n"
                         << "log_dest none\n";
  EXPECT_TRUE(Start()) << "mosquitto does not listen on port " << port_;
}

MessageBroker::~MessageBroker() {
  Stop();
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string MessageBroker::Url(const std::string& prefix) const {
  return "mqtt://127.0.0.1:" + std::to_string(port_) + "/" + prefix;
}

bool MessageBroker::Start() {
  if (pid_ > 0 || config_.empty()) return false;
  pid_ = StartListening(kMosquitto, {"-c", config_.c_str()}, port_);
  return pid_ > 0;
}

void MessageBroker::Stop() {
  // StopDaemon leaves pid_ at -1, which lets Start run again.
  StopDaemon(pid_);
}

}  // namespace vfd::testing
