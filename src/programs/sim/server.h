#pragma once
// Serves a simulated drive on a file descriptor (a pseudo-terminal master or a serial
// device): reads request frames, answers them through the model, and on demand misbehaves
// the way a poor line or a sick drive does.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "programs/sim/drive_model.h"
#include "programs/sim/request_parser.h"

namespace vfd::sim {

struct FaultInjection {
  int dropPercent = 0;        // share of replies never sent, 0..100
  bool wrongAddress = false;  // reply from the next address instead of the drive's own
  std::chrono::milliseconds splitPause{0};  // above 0: a reply goes out in pieces this far apart
  int splitPieces = 2;                      // pieces of a split reply, 2..16
  int noiseBytes = 0;                       // garbage bytes (never an STX) written before a reply
  int sharePercent = 100;  // share of sent replies each of the three faults above hits
  long silentAfter = -1;   // answer only the first N requests for this drive; <0: all
  long silentFor = -1;     // after silentAfter, answer again after this many; <0: never
  std::uint32_t seed = 1;  // the faults are drawn from a generator seeded with this
};

// The line as a real one paces it: each byte takes 10 bits at `baud`, the request the drive
// reads as much as the reply it writes.
struct Pacing {
  int baud = 0;  // 0: not paced; bytes go as fast as the pseudo-terminal takes them
  std::chrono::microseconds turnaround{100};  // from a request's last byte to the reply's first
  // One pair of wires: bytes that arrive from the end of a request until the last byte of
  // its reply collide with the reply and are lost.
  bool halfDuplex = false;
};

struct ServerOptions {
  std::chrono::milliseconds replyDelay{0};
  Pacing pacing;
  FaultInjection faults;
  // Called with one line per request received (the -v output); may be empty.
  std::function<void(const std::string&)> exchangeLog;
};

// A reply as it went onto the line.
struct SentReply {
  Request request;
  ReplyFrame frame{};  // carries the wrong address when wrongAddress is set
  bool wrongAddress = false;
  std::vector<std::size_t> cuts{};  // offsets in the frame where it was cut; none when whole
  int noiseBytes = 0;               // written just before the frame
};

// Asks the scheduler to run the calling thread ahead of ordinary ones (a real-time class at
// the lowest priority), so that a paced line keeps its time while the machine is busy, as a
// drive's own processor would. A thread that sleeps between its bytes, as the server does,
// takes little from others. False where it is not allowed; the thread then goes on as it was.
bool KeepTimeOnABusyMachine();

class Server {
 public:
  // fd stays the caller's and is not closed here. Make it non-blocking, so that a far end
  // that stops reading costs a reply, not the server.
  Server(int fd, DriveConfig drive, ServerOptions options = {});

  // Another drive on the same line, as on an RS-485 bus: each answers at its own address; the
  // faults and the pacing are the line's, shared by all. Before serving begins.
  void AddDrive(const DriveConfig& drive);
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // One round: brings the model's time up to the clock, waits up to `wait` for bytes and
  // answers every request they complete. A line without a far end (a pseudo-terminal
  // nobody holds open) is waited out for `wait`, so a caller's loop does not spin.
  void ServeOnce(std::chrono::milliseconds wait);
  // Rounds until stop is requested. On a paced line the thread first asks to be scheduled
  // ahead of ordinary ones (KeepTimeOnABusyMachine).
  void Run(std::stop_token stop);

  // Safe from any thread while another one serves.
  std::vector<Request> Requests() const;                      // all requests received, oldest first
  std::vector<SentReply> Replies() const;                     // replies written, oldest first
  std::uint64_t RepliesSent() const { return repliesSent_; }  // written whole, all told
  // Answers during which bytes came in on a half-duplex line (and were lost).
  std::uint64_t Collisions() const { return collisions_; }
  // The first drive's model.
  template <typename F>
  auto WithModel(F&& f) {
    std::lock_guard lock(mutex_);
    return f(models_.front());
  }
  // The model of the drive at `address`; the first drive's when none is there.
  template <typename F>
  auto WithModelAt(std::uint8_t address, F&& f) {
    std::lock_guard lock(mutex_);
    for (DriveModel& model : models_) {
      if (model.Config().address == address) return f(model);
    }
    return f(models_.front());
  }

 private:
  using Clock = std::chrono::steady_clock;
  // A byte off the line, and when its last bit was in.
  struct Arrival {
    std::uint8_t byte;
    Clock::time_point at;
  };

  void Arrive(std::span<const std::uint8_t> bytes);
  void Work();
  void Answer(const Request& request, Clock::time_point requestEnd);
  // Writes the bytes, cut after the given offsets; paced, from `start` on. False when the far
  // end did not take them.
  bool Transmit(std::span<const std::uint8_t> bytes, std::span<const std::size_t> cuts,
                Clock::time_point start);
  // Takes in what arrived while the drive answers; true when it was lost to a collision.
  bool Listen();
  bool Draw(int percent);
  bool WriteAll(const std::uint8_t* data, std::size_t size);
  void CatchUpTime();

  int fd_;
  ServerOptions options_;
  RequestParser parser_;
  std::mt19937 random_;
  long ownRequests_ = 0;
  std::chrono::steady_clock::time_point modelTime_;
  std::chrono::nanoseconds byteTime_{0};  // a byte's time on the line; 0 when not paced
  Clock::time_point lineIn_;              // when the last byte received was whole
  std::deque<Arrival> inbox_;             // received, not yet parsed
  std::atomic<std::uint64_t> repliesSent_ = 0;
  std::atomic<std::uint64_t> collisions_ = 0;

  mutable std::mutex mutex_;        // guards models_ and replies_
  std::vector<DriveModel> models_;  // one at least
  std::deque<SentReply> replies_;
};

}  // namespace vfd::sim
