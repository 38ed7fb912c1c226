#include "util/message_broker.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "util/local_port.h"

extern char** environ;

namespace vfd::testing {
namespace {

constexpr const char* kMosquitto = "/usr/sbin/mosquitto";
constexpr std::chrono::seconds kListenLimit{10};

}  // namespace

MessageBroker::MessageBroker() {
  if (access(kMosquitto, X_OK) != 0) {
    missing_ = std::string(kMosquitto) +
               " is missing: the broker tests need Debian's mosquitto (scripts/setup.sh test "
               "installs it, as ./test does)";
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
  const char* arguments[] = {kMosquitto, "-c", config_.c_str(), nullptr};
  if (posix_spawn(&pid_, kMosquitto, nullptr, nullptr, const_cast<char**>(arguments), environ) !=
      0) {
    pid_ = -1;
    return false;
  }
  const auto until = std::chrono::steady_clock::now() + kListenLimit;
  while (!Listens(port_)) {
    if (std::chrono::steady_clock::now() > until || waitpid(pid_, nullptr, WNOHANG) == pid_) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void MessageBroker::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace vfd::testing
