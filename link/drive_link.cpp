#include "link/drive_link.h"

#include <algorithm>
#include <span>

#include "serial/line.h"

namespace vfd {

namespace {
using std::chrono::microseconds;

// An await that has read this much stops waiting: a flood is no reply to wait for.
constexpr std::size_t kAwaitReadLimit = SerialPort::kReceiveBufferSize;
}  // namespace

std::chrono::nanoseconds ReplyTimeout(std::size_t requestLength, microseconds margin) {
  return WireTime(requestLength + kReplyLength) + margin;
}

DriveLink::DriveLink(SerialPort& port, microseconds margin) : port_(port), margin_(margin) {}

int DriveLink::Open(const std::string& name) {
  return port_.OpenPort(name.c_str(), kLineBaud);
}

void DriveLink::Purge() {
  port_.PurgePort();
}

bool DriveLink::Send(const RequestFrame& request) {
  // Its answer cannot be whole before both frames have crossed the line, and no byte of it
  // goes out before the write begins (a write may wait for room while the first go out).
  earliestReply_ = clock_() + WireTime(request.length + kReplyLength);
  replyDue_ = port_.WritePort(request.bytes.data(), static_cast<int>(request.length)) != 0;
  if (replyDue_) replyDeadline_ = clock_() + ReplyTimeout(request.length, margin_);
  return replyDue_;
}

const Exchange& DriveLink::Await(std::uint8_t address) {
  exchange_.read.clear();
  exchange_.accepted = false;
  exchange_.check = ReplyCheck::kNoStx;
  const bool wasDue = replyDue_;
  bool accepted = TakeRead(address);
  bool held = false;
  // A request on top of the reply would collide with it on a two-wire line: wait for the
  // reply while it is due, taking in what comes.
  while (exchange_.read.size() < kAwaitReadLimit) {
    if (accepted) {
      if (!LateAnswer()) break;
      // The answer to the request before, which timed out; the answer to the last one may
      // still come, and sending before it would put a request on top of it.
      held = true;
      heldFrame_ = exchange_.frame;
      accepted = false;
    }
    const microseconds left = WaitLeft();
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(left);
    if (left <= microseconds::zero() || !port_.WaitReadable(static_cast<int>(wait.count()))) break;
    const std::size_t before = exchange_.read.size();
    accepted = TakeRead(address);
    if (exchange_.read.size() == before) break;  // readable, yet nothing came: a hung-up line
  }
  ReplyCheck check = exchange_.check;
  // Shown or not, a late answer leaves the last request unanswered.
  unanswered_ = wasDue && !accepted;
  if (!accepted && held) {
    // Nothing newer came: the late answer is still the newest word from the drive.
    exchange_.frame = heldFrame_;
    accepted = true;
    check = ReplyCheck::kAccepted;
  }
  replyDue_ = false;
  exchange_.accepted = accepted;
  exchange_.check = check;
  return exchange_;
}

bool DriveLink::TakeRead(std::uint8_t address) {
  const int count = port_.ReadPort();
  if (count <= 0) return false;
  const SerialPort::ReceiveBuffer& buffer = port_.Buffer();
  const std::span<const std::uint8_t> read(
      buffer.data(), std::min(static_cast<std::size_t>(count), buffer.size()));
  exchange_.read.insert(exchange_.read.end(), read.begin(), read.end());
  const ReplyCheck verdict = assembler_.Take(read, address);
  // A read without a frame in it says nothing new about the frame judged before it.
  if (verdict != ReplyCheck::kNoStx) exchange_.check = verdict;
  if (verdict == ReplyCheck::kAccepted)
    std::ranges::copy(assembler_.Frame(), exchange_.frame.begin());
  if (!assembler_.Pending().empty()) {
    // The rest of the frame under way is due within its time on the line.
    const std::size_t missing = kReplyLength - assembler_.Pending().size();
    pendingDeadline_ = clock_() + WireTime(missing) + margin_;
  }
  return verdict == ReplyCheck::kAccepted;
}

bool DriveLink::LateAnswer() const {
  return unanswered_ && replyDue_ && clock_() < earliestReply_;
}

microseconds DriveLink::WaitLeft() const {
  const bool underWay = !assembler_.Pending().empty();
  if (!replyDue_ && !underWay) return microseconds::zero();
  auto until = std::chrono::steady_clock::time_point::min();
  if (replyDue_) until = replyDeadline_;
  if (underWay) until = std::max(until, pendingDeadline_);
  return std::chrono::duration_cast<microseconds>(until - clock_());
}

}  // namespace vfd
