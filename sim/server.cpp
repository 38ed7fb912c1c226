/*
 * Serves the simulated drive on a file descriptor. Each ServeOnce moves the model's clock forward,
 * polls for input, feeds the bytes to the request parser and answers each completed request.
 * Answer asks the model, then applies faults drawn from the seeded generator, logs the outcome,
 * records the reply in a bounded deque and writes noise, frame and any second half. The mutex
 * guards the model and that deque, so Requests, Replies and WithModel can be called from another
 * thread while one serves.
 */
#include "sim/server.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "protocol/hex_line.h"
#include "protocol/nibble.h"

namespace vfd::sim {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kReadChunk = 512;
constexpr int kWriteStallMs = 200;  // give up a write the far end does not take in this time

std::uint8_t OtherAddress(std::uint8_t address) {
  // Next address, wrapping at 16: 5 gives 6, 16 gives 1.
  return static_cast<std::uint8_t>(address % 16 + 1);
}

}  // namespace

Server::Server(int fd, DriveConfig drive, ServerOptions options)
    : fd_(fd),
      options_(std::move(options)),
      random_(options_.faults.seed),
      modelTime_(std::chrono::steady_clock::now()),
      model_(drive) {}

void Server::CatchUpTime() {
  const auto now = std::chrono::steady_clock::now();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - modelTime_);
  if (elapsed <= 0ms) return;
  // Advances by the whole milliseconds only, so a remainder below a millisecond carries into the
  // next call instead of being lost.
  modelTime_ += elapsed;
  std::lock_guard lock(mutex_);
  model_.Advance(elapsed);
}

void Server::ServeOnce(std::chrono::milliseconds wait) {
  CatchUpTime();
  pollfd p{fd_, POLLIN, 0};
  const int ready = poll(&p, 1, static_cast<int>(wait.count()));
  // A time-out (0) or a poll error (negative) ends the round with the parser's partial frame kept.
  if (ready <= 0) return;

  std::uint8_t chunk[kReadChunk];
  ssize_t n = 0;  // a hang-up without bytes to read reads as the end of the line
  if ((p.revents & POLLIN) != 0) {
    n = read(fd_, chunk, sizeof chunk);
    // A non-blocking read with nothing to give, or one cut by a signal, ends the round without
    // resetting the parser.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  }
  if (n <= 0) {
    // The far end is gone (a pseudo-terminal master reads EIO while no one holds the slave
    // open): whatever half frame there was is lost; wait for it to come back.
    parser_.Reset();
    std::this_thread::sleep_for(wait);
    return;
  }
  // Caught up again after the wait, so the model answers at the time the bytes arrived, not when
  // the round began.
  CatchUpTime();
  for (const Request& request : parser_.Feed(std::span(chunk, static_cast<std::size_t>(n)))) {
    Answer(request);
  }
}

void Server::Run(std::stop_token stop) {
  while (!stop.stop_requested()) ServeOnce(20ms);
}

bool Server::Draw(int percent) {
  // random_() % 100 lies in 0..99, so 0 never hits, 100 always does, and 30 hits for draws 0 to
  // 29.
  return static_cast<int>(random_() % 100) < percent;
}

void Server::Answer(const Request& request) {
  const FaultInjection& faults = options_.faults;
  std::optional<ReplyFrame> reply;
  {
    std::lock_guard lock(mutex_);
    // The model gives nothing for a request not addressed to it; asked under the lock because
    // other threads read the model.
    reply = model_.Handle(request);
  }
  std::string line = DescribeRequest(request);
  auto log = [&](const std::string& outcome) {
    if (options_.exchangeLog) options_.exchangeLog(line + " -> " + outcome);
  };
  if (!reply) return log("not for this drive");
  // Counts only requests the model answered, and only while silentAfter is not negative; with 3
  // the first three are answered and the fourth and later are not. Dropped replies count too.
  if (faults.silentAfter >= 0 && ++ownRequests_ > faults.silentAfter) return log("silent");
  // Each draw advances the generator, so the faults that follow depend on every earlier draw.
  if (Draw(faults.dropPercent)) return log("dropped");

  SentReply sent{request, *reply};
  if (faults.wrongAddress && Draw(faults.sharePercent)) {
    const auto& f = sent.frame;
    // Reassembles the 16-bit value from the low nibbles of frame bytes 9 to 12, high nibble first,
    // and rebuilds the reply with the same parameter and value under the next address.
    const auto value = static_cast<std::uint16_t>(((f[9] & 0x0F) << 12) | ((f[10] & 0x0F) << 8) |
                                                  ((f[11] & 0x0F) << 4) | (f[12] & 0x0F));
    sent.frame = BuildReply(OtherAddress(model_.Config().address), request.parameter, value);
    sent.wrongAddress = true;
  }
  if (faults.splitPause > 0ms && Draw(faults.sharePercent)) {
    // Lies in 1..kReplyLength-1, so each of the two writes carries at least one byte.
    sent.splitAt = 1 + random_() % (kReplyLength - 1);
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
  if (sent.wrongAddress) outcome += " [wrong address]";
  if (sent.splitAt != 0) outcome += " [split after " + std::to_string(sent.splitAt) + "]";
  if (!noise.empty()) outcome += " [noise " + std::to_string(noise.size()) + "]";
  log(outcome);
  {
    std::lock_guard lock(mutex_);
    // The deque is then trimmed from the front to logLimit; with logLimit 0, as drive-sim sets it,
    // nothing is kept.
    replies_.push_back(sent);
    while (replies_.size() > model_.Config().logLimit) replies_.pop_front();
  }

  // Sleeps without holding the lock, so readers on other threads are not held up.
  if (options_.replyDelay > 0ms) std::this_thread::sleep_for(options_.replyDelay);
  std::vector<std::uint8_t> bytes = noise;
  // Noise and the first part go out in one write; with splitAt 4 that is the noise plus 4 frame
  // bytes, then the pause, then the rest.
  const std::size_t first = sent.splitAt != 0 ? sent.splitAt : kReplyLength;
  bytes.insert(bytes.end(), sent.frame.begin(), sent.frame.begin() + static_cast<long>(first));
  WriteAll(bytes.data(), bytes.size());
  if (first < kReplyLength) {
    std::this_thread::sleep_for(faults.splitPause);
    WriteAll(sent.frame.data() + first, kReplyLength - first);
  }
}

void Server::WriteAll(const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd_, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Waits up to kWriteStallMs for room and retries; no room in that time, a poll error, any
    // other error or a zero-byte write ends the attempt.
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, kWriteStallMs) > 0) continue;
    }
    return;  // nobody takes it: the reply is lost, as on a cut line
  }
}

std::vector<Request> Server::Requests() const {
  std::lock_guard lock(mutex_);
  // Copied under the lock, so the caller gets a snapshot that later requests do not change.
  return {model_.Log().begin(), model_.Log().end()};
}

std::vector<SentReply> Server::Replies() const {
  std::lock_guard lock(mutex_);
  return {replies_.begin(), replies_.end()};
}

}  // namespace vfd::sim
