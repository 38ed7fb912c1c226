#include "core/link/drive_link.h"

#include <algorithm>
#include <span>

#include "core/serial/line.h"

namespace vfd {

namespace {
using std::chrono::microseconds;

// An await that has read this much stops waiting: a flood is no reply to wait for.
constexpr std::size_t kAwaitReadLimit = SerialPort::kReceiveBufferSize;
// STX, length, function code and address: a head this long is a drive's answer, not noise.
constexpr std::size_t kAddressedLength = 7;
}  // namespace

std::chrono::nanoseconds ReplyTimeout(std::size_t requestLength, microseconds margin) {
  return WireTime(requestLength + kReplyLength) + margin;
}

DriveLink::DriveLink(SerialPort& port, microseconds margin, std::optional<microseconds> latency)
    : port_(port), margin_(margin), latency_(latency) {}

microseconds DriveLink::Margin() const {
  if (lineOnly_) return margin_;
  return margin_ + latency_.value_or(port_.Latency());
}

void DriveLink::StartOpen(const std::string& name, bool tell) {
  Forget();
  port_.StartOpen(name.c_str(), kLineBaud, tell);
}

void DriveLink::Purge() {
  port_.PurgePort();
  // Nothing from before the purge is awaited any more.
  assembler_.Drop();
  unanswered_ = false;
}

void DriveLink::Forget() {
  assembler_.Drop();
  unanswered_ = false;
  replyDue_ = false;
  awaiting_ = false;
}

std::chrono::nanoseconds DriveLink::FrameTime() const {
  return WireTime(kReplyLength) + Margin();
}

bool DriveLink::Send(const RequestFrame& request) {
  if (awaiting_) EndAwait();
  // Whatever is under way now answers an earlier request, if any: it cannot be this one's.
  if (assembler_.Pending().size() >= kAddressedLength) CountLate();
  assembler_.Drop();
  asked_ = request.parameter;
  // Its answer cannot be whole before both frames have crossed the line, and no byte of it
  // goes out before the write begins (a write may wait for room while the first go out).
  earliestReply_ = clock_() + WireTime(request.length + kReplyLength);
  replyDue_ = port_.WritePort(request.bytes.data(), static_cast<int>(request.length)) != 0;
  // The reply's time-out counts from the end of the write: ReplyTimeout with the margin of
  // the moment (a shorter one once on the way out).
  if (replyDue_) framesCrossed_ = clock_() + WireTime(request.length + kReplyLength);
  return replyDue_;
}

const Exchange* DriveLink::AwaitFor(std::uint8_t address, microseconds slice) {
  if (!awaiting_) {
    exchange_.read.clear();
    exchange_.accepted = false;
    exchange_.check = ReplyCheck::kNoStx;
    exchange_.late = 0;
    firstPending_.reset();
    wasDue_ = replyDue_;
    lateSeen_ = false;
    awaiting_ = true;
  }
  // What waits; after a slice, what came since, whose time is not the time it came.
  accepted_ = TakeRead(address, false);
  // From the first look at the clock: the call looks at it no more often than a whole wait.
  std::optional<TimePoint> start;
  // A request on top of the reply would collide with it on a two-wire line: wait for the
  // reply while it is due, taking in what comes.
  while (exchange_.read.size() < kAwaitReadLimit) {
    if (accepted_) {
      // The request before has one answer at most: a frame after its late one is this one's.
      if (lateSeen_ || !LateAnswer()) break;
      // The answer to the request before, which timed out; the answer to the last one may
      // still come, and sending before it would put a request on top of it.
      CountLate();
      lateSeen_ = true;
      accepted_ = false;
    }
    const TimePoint now = clock_();
    const microseconds left = WaitLeft(now);
    if (left <= microseconds::zero()) break;
    if (!start) start = now;
    const auto spent =
        std::max(std::chrono::duration_cast<microseconds>(now - *start), microseconds::zero());
    const microseconds sliceLeft = slice - std::min(spent, slice);
    if (sliceLeft <= microseconds::zero()) return nullptr;
    const bool cut = sliceLeft < left;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::min(left, sliceLeft));
    if (!port_.WaitReadable(static_cast<int>(wait.count()))) {
      // The slice is over with the reply still due; a port that went away owes nothing.
      if (cut && port_.IsOpen()) return nullptr;
      break;
    }
    const std::size_t before = exchange_.read.size();
    accepted_ = TakeRead(address, true);
    if (exchange_.read.size() == before) break;  // readable, yet nothing came: a hung-up line
  }
  return &EndAwait();
}

const Exchange& DriveLink::EndAwait() {
  unanswered_ = wasDue_ && !accepted_;
  replyDue_ = false;
  awaiting_ = false;
  exchange_.accepted = accepted_;
  return exchange_;
}

bool DriveLink::TakeRead(std::uint8_t address, bool prompt) {
  const std::span<const std::uint8_t> read = port_.Read();
  if (read.empty()) return false;
  exchange_.read.insert(exchange_.read.end(), read.begin(), read.end());
  std::optional<TimePoint> now;
  if (!assembler_.Pending().empty()) {
    now = clock_();
    // Not the rest of the frame under way, which would be whole by now: a frame is never
    // made of bytes from two replies.
    if (prompt && *now - pendingSince_ > FrameTime()) {
      assembler_.Drop();
      exchange_.check = ReplyCheck::kTruncated;
    }
  }
  const ReplyCheck verdict = assembler_.Take(read, address, asked_);
  // A read without a frame in it says nothing new about the frame judged before it.
  if (verdict != ReplyCheck::kNoStx) exchange_.check = verdict;
  if (verdict == ReplyCheck::kAccepted)
    std::ranges::copy(assembler_.Frame(), exchange_.frame.begin());
  const std::size_t pending = assembler_.Pending().size();
  if (pending > 0 && pending <= read.size()) {
    // A frame started in this read.
    if (!now) now = clock_();
    pendingSince_ = *now;
    if (!firstPending_) firstPending_ = *now;
  }
  return verdict == ReplyCheck::kAccepted;
}

bool DriveLink::LateAnswer() const {
  return unanswered_ && replyDue_ && clock_() < earliestReply_;
}

void DriveLink::CountLate() {
  ++exchange_.late;
  ++lateAnswers_;
  // A reply taken in the same wait stays the verdict on it.
  if (!exchange_.accepted) exchange_.check = ReplyCheck::kLate;
}

microseconds DriveLink::WaitLeft(TimePoint now) const {
  const bool underWay = !assembler_.Pending().empty();
  if (!replyDue_ && !underWay) return microseconds::zero();
  const TimePoint deadline = framesCrossed_ + Margin();
  auto until = TimePoint::min();
  if (replyDue_) until = deadline;
  if (underWay) until = std::max(until, pendingSince_ + FrameTime());
  // However the bytes keep frames under way, the wait ends a frame's time after the reply
  // due was to be whole, or after the first frame this await found under way.
  const TimePoint start = replyDue_ ? deadline : firstPending_.value_or(pendingSince_);
  until = std::min(until, start + FrameTime());
  return std::chrono::duration_cast<microseconds>(until - now);
}

}  // namespace vfd
