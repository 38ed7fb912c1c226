#pragma once
// A hostile RFC 2217 device server that the test plays on the loopback. It negotiates as a
// proper one does (agrees to the COM-PORT-OPTION, answers each setting of the line), notes
// when each request frame of the client arrives, and, once told, floods every connection with
// telnet commands and no data. A client that closes and comes back is served again.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "util/local_port.h"

namespace vfd::testing {

enum class Flood {
  kNone,
  kNop,      // IAC NOP, again and again
  kDoWill,   // IAC DO and IAC WILL of every option, round and round
  kOpenSub,  // IAC SB COM-PORT-OPTION, never closed
};

// The floods by name, for a test run once for each.
struct NamedFlood {
  const char* name;
  Flood flood;
};
inline constexpr NamedFlood kFloods[] = {
    {"Nop", Flood::kNop}, {"DoWill", Flood::kDoWill}, {"OpenSub", Flood::kOpenSub}};
inline void PrintTo(const NamedFlood& flood, std::ostream* out) {
  *out << flood.name;
}

class FloodingServer {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  struct Frame {
    int connection;  // 1 for the first accepted
    TimePoint at;
  };
  // What the server has seen so far.
  struct Seen {
    int negotiated = 0;             // connections whose line the client set
    std::vector<TimePoint> closed;  // when the client closed each connection, in turn
    std::vector<Frame> frames;      // the client's request frames, as they came
    std::uint64_t flooded = 0;      // flood bytes the client took in
  };

  FloodingServer();  // listens, and serves on a thread of its own
  ~FloodingServer();
  FloodingServer(const FloodingServer&) = delete;
  FloodingServer& operator=(const FloodingServer&) = delete;

  std::string PortName() const;  // rfc2217://127.0.0.1:PORT
  // From now on, on this connection and every later one once negotiated.
  void Start(Flood flood);
  // Waits until `done` holds, at most `limit`: what was seen then.
  Seen WaitUntil(const std::function<bool(const Seen&)>& done, std::chrono::milliseconds limit);
  Seen Now() const;

 private:
  void Serve(const std::stop_token& stop);
  void Connection(int fd, int connection, const std::stop_token& stop);
  template <typename Change>
  void Note(Change change) {
    {
      std::lock_guard lock(mutex_);
      change(seen_);
    }
    changed_.notify_all();
  }

  LoopbackListener listener_{4};
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Seen seen_;
  Flood flood_ = Flood::kNone;
  std::jthread serving_;
};

}  // namespace vfd::testing
