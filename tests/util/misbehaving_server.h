#pragma once
// An RFC 2217 device server that the test plays on the loopback, first well behaved (it
// agrees to the COM-PORT-OPTION and answers the line's settings, so that a port opens), then,
// once told to, in one of the ways a server can hold a client's connect: it accepts and says
// nothing, it agrees to the option and never answers the settings, or it accepts no more (a
// full backlog: the client's connect is never completed).

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace vfd::testing {

class MisbehavingServer {
 public:
  enum class Way { kSilent, kHalfNegotiating, kNeverAccepting };

  // Listens, and serves well until Misbehave; `fromStart`: misbehaves from the first
  // connection on.
  explicit MisbehavingServer(Way way, bool fromStart = false);
  ~MisbehavingServer();
  MisbehavingServer(const MisbehavingServer&) = delete;
  MisbehavingServer& operator=(const MisbehavingServer&) = delete;

  std::string PortName() const;
  // Closes the connections served (a port open there is lost) and misbehaves from its
  // return on.
  void Misbehave();
  // Whether a request frame has come through a connection served well: a port is open there
  // and polls.
  bool Polled() const { return polled_; }

 private:
  void Serve(std::stop_token stop);

  Way way_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  int wake_[2] = {-1, -1};    // written to by Misbehave and the destructor
  int done_[2] = {-1, -1};    // the server's word that it misbehaves
  std::vector<int> fillers_;  // this side's connects that fill the backlog
  std::atomic<bool> polled_ = false;
  std::jthread serving_;
};

}  // namespace vfd::testing
