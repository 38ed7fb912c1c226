#pragma once
// A message broker on this machine: Debian's mosquitto, started by the test on a free TCP
// port of the loopback, anonymous and without persistence, and stopped again. It can be
// stopped and started once more on the same port (a broker that is down for a while).

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace vfd::testing {

class MessageBroker {
 public:
  // Starts it; Missing() says why it cannot, and a broker that starts but does not listen
  // fails the running test.
  MessageBroker();
  ~MessageBroker();
  MessageBroker(const MessageBroker&) = delete;
  MessageBroker& operator=(const MessageBroker&) = delete;

  // Why there is no broker on this machine; empty when there is one.
  const std::string& Missing() const { return missing_; }
  std::uint16_t Port() const { return port_; }
  // mqtt://127.0.0.1:PORT/PREFIX
  std::string Url(const std::string& prefix) const;
  void Stop();
  // Starts it again on the same port; true once it listens.
  bool Start();

 private:
  std::string missing_;
  std::string folder_;
  std::string config_;
  std::uint16_t port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace vfd::testing
