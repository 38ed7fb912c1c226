#include "programs/sim/server.h"

#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "core/protocol/hex_line.h"
#include "core/protocol/nibble.h"
#include "core/protocol/wire.h"
#include "core/serial/line.h"
#include "programs/sim/sim_text.h"

namespace vfd::sim {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kReadChunk = 512;
constexpr int kWriteStallMs = 200;  // give up a write the far end does not take in this time

std::uint8_t OtherAddress(std::uint8_t address) {
  return static_cast<std::uint8_t>(address % 16 + 1);
}

}  // namespace

Server::Server(int fd, DriveConfig drive, ServerOptions options)
    : fd_(fd),
      options_(std::move(options)),
      random_(options_.faults.seed),
      modelTime_(std::chrono::steady_clock::now()),
      byteTime_(options_.pacing.baud > 0 ? WireTime(1, options_.pacing.baud)
                                         : std::chrono::nanoseconds::zero()),
      models_{DriveModel(drive)} {}

void Server::AddDrive(const DriveConfig& drive) {
  std::lock_guard lock(mutex_);
  models_.emplace_back(drive);
}

void Server::CatchUpTime() {
  const auto now = std::chrono::steady_clock::now();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - modelTime_);
  if (elapsed <= 0ms) return;
  modelTime_ += elapsed;
  std::lock_guard lock(mutex_);
  for (DriveModel& model : models_) model.Advance(elapsed);
}

void Server::ServeOnce(std::chrono::milliseconds wait) {
  CatchUpTime();
  pollfd p{fd_, POLLIN, 0};
  const int ready = poll(&p, 1, static_cast<int>(wait.count()));
  if (ready <= 0) return;

  std::uint8_t chunk[kReadChunk];
  ssize_t n = 0;  // a hang-up without bytes to read reads as the end of the line
  if ((p.revents & POLLIN) != 0) {
    n = read(fd_, chunk, sizeof chunk);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  }
  if (n <= 0) {
    // The far end is gone (a pseudo-terminal master reads EIO while no one holds the slave
    // open): whatever half frame there was is lost; wait for it to come back.
    parser_.Reset();
    inbox_.clear();
    std::this_thread::sleep_for(wait);
    return;
  }
  Arrive(std::span(chunk, static_cast<std::size_t>(n)));
  Work();
}

bool KeepTimeOnABusyMachine() {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO);
  return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

void Server::Run(std::stop_token stop) {
  if (byteTime_ != byteTime_.zero()) KeepTimeOnABusyMachine();
  while (!stop.stop_requested()) ServeOnce(20ms);
}

// The bytes were just read, so the first of them started on the line no later than now; on
// a paced line each is whole one byte time after the one before it.
void Server::Arrive(std::span<const std::uint8_t> bytes) {
  lineIn_ = std::max(lineIn_, Clock::now());
  for (const std::uint8_t b : bytes) {
    lineIn_ += byteTime_;
    inbox_.push_back({b, lineIn_});
  }
}

void Server::Work() {
  while (!inbox_.empty()) {
    const Arrival arrival = inbox_.front();
    inbox_.pop_front();
    for (const Request& request : parser_.Feed(std::span(&arrival.byte, 1))) {
      std::this_thread::sleep_until(arrival.at);  // the request is whole with its last byte
      CatchUpTime();
      Answer(request, arrival.at);
    }
  }
}

bool Server::Draw(int percent) {
  return static_cast<int>(random_() % 100) < percent;
}

void Server::Answer(const Request& request, Clock::time_point requestEnd) {
  const FaultInjection& faults = options_.faults;
  std::optional<ReplyFrame> reply;
  std::uint8_t address = 0;  // of the drive that answers
  {
    std::lock_guard lock(mutex_);
    // Every drive hears the request; the one at its address answers.
    for (DriveModel& model : models_) {
      std::optional<ReplyFrame> own = model.Handle(request);
      if (own && !reply) {
        reply = own;
        address = model.Config().address;
      }
    }
  }
  std::string line = DescribeRequest(request);
  auto log = [&](const std::string& outcome) {
    if (options_.exchangeLog) options_.exchangeLog(line + " -> " + outcome);
  };
  if (!reply) return log(SimText("not for this drive"));
  if (faults.silentAfter >= 0 && ++ownRequests_ > faults.silentAfter &&
      (faults.silentFor < 0 || ownRequests_ <= faults.silentAfter + faults.silentFor)) {
    return log(SimText("silent"));
  }
  if (Draw(faults.dropPercent)) return log(SimText("dropped"));

  SentReply sent{request, *reply};
  if (faults.wrongAddress && Draw(faults.sharePercent)) {
    const auto& f = sent.frame;
    const auto value = static_cast<std::uint16_t>(((f[9] & 0x0F) << 12) | ((f[10] & 0x0F) << 8) |
                                                  ((f[11] & 0x0F) << 4) | (f[12] & 0x0F));
    sent.frame = BuildReply(OtherAddress(address), request.parameter, value);
    sent.wrongAddress = true;
  }
  if (faults.splitPause > 0ms && Draw(faults.sharePercent)) {
    // Distinct cuts inside the frame, one fewer than the pieces.
    const auto pieces = static_cast<std::size_t>(std::clamp(faults.splitPieces, 2, 16));
    while (sent.cuts.size() + 1 < pieces) {
      const std::size_t cut = 1 + random_() % (kReplyLength - 1);
      if (std::find(sent.cuts.begin(), sent.cuts.end(), cut) == sent.cuts.end()) {
        sent.cuts.push_back(cut);
      }
    }
    std::sort(sent.cuts.begin(), sent.cuts.end());
  }
  std::vector<std::uint8_t> noise;
  if (faults.noiseBytes > 0 && Draw(faults.sharePercent)) {
    // No STX in the noise: it must never be read as the start of a frame.
    for (int i = 0; i < faults.noiseBytes; ++i) {
      const auto b = static_cast<std::uint8_t>(random_());
      noise.push_back(b == kStx ? 0xFF : b);
    }
    sent.noiseBytes = faults.noiseBytes;
  }

  std::string outcome = HexLine(sent.frame);
  outcome.pop_back();  // the line's last blank
  if (sent.wrongAddress) outcome += SimText(" [wrong address]");
  std::string cutList;
  for (const std::size_t cut : sent.cuts) {
    cutList += (cutList.empty() ? "" : ", ") + std::to_string(cut);
  }
  if (!cutList.empty()) outcome += SimFormat(SimText(" [split after %s]"), cutList.c_str());
  if (!noise.empty()) outcome += SimFormat(SimText(" [noise %zu]"), noise.size());
  log(outcome);
  {
    std::lock_guard lock(mutex_);
    replies_.push_back(sent);
    while (replies_.size() > models_.front().Config().logLimit) replies_.pop_front();
  }

  if (options_.replyDelay > 0ms) std::this_thread::sleep_for(options_.replyDelay);
  std::vector<std::uint8_t> bytes = noise;
  bytes.insert(bytes.end(), sent.frame.begin(), sent.frame.end());
  std::vector<std::size_t> cuts = sent.cuts;
  for (std::size_t& cut : cuts) cut += noise.size();
  if (Transmit(bytes, cuts, requestEnd + options_.pacing.turnaround)) ++repliesSent_;
}

bool Server::Transmit(std::span<const std::uint8_t> bytes, std::span<const std::size_t> cuts,
                      Clock::time_point start) {
  const std::chrono::milliseconds pause = options_.faults.splitPause;
  if (byteTime_ == byteTime_.zero()) {
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
      if (!WriteAll(bytes.data() + from, cut - from)) return false;
      std::this_thread::sleep_for(pause);
      from = cut;
    }
    return WriteAll(bytes.data() + from, bytes.size() - from);
  }
  // Paced: a byte is written when its last bit would be on the line.
  Clock::time_point at = std::max(start, Clock::now());
  bool collided = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (std::find(cuts.begin(), cuts.end(), i) != cuts.end()) at += pause;
    at += byteTime_;
    std::this_thread::sleep_until(at);
    collided = Listen() || collided;
    if (!WriteAll(&bytes[i], 1)) return false;
  }
  if (options_.pacing.halfDuplex) {
    // Bytes read with the request but whole only after it ended were on the line meanwhile.
    while (!inbox_.empty() && inbox_.front().at < at) {
      inbox_.pop_front();
      collided = true;
    }
    if (collided) parser_.Reset();
  }
  if (collided) ++collisions_;
  return true;
}

bool Server::Listen() {
  std::uint8_t chunk[kReadChunk];
  const ssize_t n = read(fd_, chunk, sizeof chunk);
  if (n <= 0) return false;
  const std::span<const std::uint8_t> bytes(chunk, static_cast<std::size_t>(n));
  if (!options_.pacing.halfDuplex) {
    Arrive(bytes);  // a line of its own: they wait their turn
    return false;
  }
  parser_.Reset();
  return true;
}

bool Server::WriteAll(const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd_, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, kWriteStallMs) > 0) continue;
    }
    return false;  // nobody takes it: the reply is lost, as on a cut line
  }
  return true;
}

std::vector<Request> Server::Requests() const {
  std::lock_guard lock(mutex_);
  // Every drive logs every request: the first one's log is the line's.
  return {models_.front().Log().begin(), models_.front().Log().end()};
}

std::vector<SentReply> Server::Replies() const {
  std::lock_guard lock(mutex_);
  return {replies_.begin(), replies_.end()};
}

}  // namespace vfd::sim
