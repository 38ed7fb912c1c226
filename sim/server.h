#pragma once
// Serves a simulated drive on a file descriptor (a pseudo-terminal master or a serial
// device): reads request frames, answers them through the model, and on demand misbehaves
// the way a poor line or a sick drive does.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include "sim/drive_model.h"
#include "sim/request_parser.h"

namespace vfd::sim {

struct FaultInjection {
  int dropPercent = 0;        // share of replies never sent, 0..100
  bool wrongAddress = false;  // reply from the next address instead of the drive's own
  std::chrono::milliseconds splitPause{0};  // above 0: a reply goes out in two writes
  int noiseBytes = 0;                       // garbage bytes (never an STX) written before a reply
  int sharePercent = 100;  // share of sent replies each of the three faults above hits
  long silentAfter = -1;   // answer only the first N requests for this drive; <0: all
  std::uint32_t seed = 1;  // the faults are drawn from a generator seeded with this
};

struct ServerOptions {
  std::chrono::milliseconds replyDelay{0};
  FaultInjection faults;
  // Called with one line per request received (the -v output); may be empty.
  std::function<void(const std::string&)> exchangeLog;
};

// A reply as it went onto the line.
struct SentReply {
  Request request;
  ReplyFrame frame{};  // carries the wrong address when wrongAddress is set
  bool wrongAddress = false;
  std::size_t splitAt = 0;  // bytes in the first write; 0 when sent whole
  int noiseBytes = 0;       // written just before the frame
};

class Server {
 public:
  // fd stays the caller's and is not closed here. Make it non-blocking, so that a far end
  // that stops reading costs a reply, not the server.
  Server(int fd, DriveConfig drive, ServerOptions options = {});
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // One round: brings the model's time up to the clock, waits up to `wait` for bytes and
  // answers every request they complete. A line without a far end (a pseudo-terminal
  // nobody holds open) is waited out for `wait`, so a caller's loop does not spin.
  void ServeOnce(std::chrono::milliseconds wait);
  // Rounds until stop is requested.
  void Run(std::stop_token stop);

  // Safe from any thread while another one serves.
  std::vector<Request> Requests() const;   // all requests received, oldest first
  std::vector<SentReply> Replies() const;  // replies written, oldest first
  template <typename F>
  auto WithModel(F&& f) {
    std::lock_guard lock(mutex_);
    return f(model_);
  }

 private:
  void Answer(const Request& request);
  bool Draw(int percent);
  void WriteAll(const std::uint8_t* data, std::size_t size);
  void CatchUpTime();

  int fd_;
  ServerOptions options_;
  RequestParser parser_;
  std::mt19937 random_;
  long ownRequests_ = 0;
  std::chrono::steady_clock::time_point modelTime_;

  mutable std::mutex mutex_;  // guards model_ and replies_
  DriveModel model_;
  std::deque<SentReply> replies_;
};

}  // namespace vfd::sim
