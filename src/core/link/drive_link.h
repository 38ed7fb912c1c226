#pragma once
// The exchange with the drive: a request written, the reply it is due awaited, put together
// across reads and judged against the request it follows. The tick, the scan and whoever
// else talks to the drive reach the line only through here.
//
// Every byte is tied to the request it can answer: a frame still under way when the next
// request goes out is dropped (it cannot answer the new one), a frame is judged against the
// address and the parameter of the request it follows, and bytes that come longer after a
// frame's start than a whole reply takes on the line never complete it.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/reply_assembler.h"
#include "core/protocol/request_frame.h"
#include "core/serial/ser_io.h"

namespace vfd {

// The clock the link waits and measures by: the steady clock unless a test hands it another.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

// The drive's turnaround and a USB adapter's latency once it runs at low latency.
inline constexpr std::chrono::microseconds kLineMargin{3000};

// How long the reply to a request of `requestLength` bytes may take: both frames' time on the
// line, and `margin` for the drive's turnaround and the adapter's latency.
std::chrono::nanoseconds ReplyTimeout(std::size_t requestLength,
                                      std::chrono::microseconds margin = kLineMargin);

// What one await took from the line (and the send after it cut off).
struct Exchange {
  std::vector<std::uint8_t> read;         // every byte it read, in order
  ReplyCheck check = ReplyCheck::kNoStx;  // the last frame judged; kNoStx when none was
  bool accepted = false;                  // a reply passed: `frame` holds it
  std::array<std::uint8_t, kReplyLength> frame{};
  std::uint32_t late = 0;  // answers to earlier requests, dropped
};

class DriveLink {
 public:
  // `latency`: what the way to the line adds, there and back (a device server on the
  // network), as the user gave it; none: as the open port measured it (SerialPort::Latency).
  explicit DriveLink(SerialPort& port, std::chrono::microseconds margin = kLineMargin,
                     std::optional<std::chrono::microseconds> latency = std::nullopt);

  void SetClock(SteadyClock clock) { clock_ = std::move(clock); }

  // Starts opening the named port at the line's speed, without waiting for its end
  // (SerialPort::StartOpen): a failure is told by the port's message when `tell`, else only
  // kept, as for a port tried again while its device is away.
  void StartOpen(const std::string& name, bool tell);
  // Whether the open started is still under way (SerialPort::Opening).
  bool Opening() { return port_.Opening(); }
  // Drops everything unsent and unread, and the frame under way.
  void Purge();

  // Writes a request; its reply is due from now on, until its time-out. A frame still under
  // way is dropped, and counted as late when it has come as far as a drive's address; an
  // await left with its reply due ends unanswered. True when the port took the request.
  bool Send(const RequestFrame& request);

  // Takes in what the drive has sent and, while the reply to the last request is due (its
  // time-out not passed, or a frame of it under way), waits for it, so that no request goes
  // out on top of a reply; never longer than a reply's time on the line past the time-out,
  // however many bytes come. A frame is judged against `address` and the parameter the last
  // request asked for. A whole frame that came too soon to answer the last request, while
  // the one before went unanswered, is that one's answer: counted as late, never accepted.
  const Exchange& Await(std::uint8_t address) { return *AwaitFor(address, kWholeWait); }
  // Await, holding the caller no longer than about `slice`: none while the reply is still
  // due then, and the next call goes on with the same await (what it has read kept), until
  // one ends it. Nothing may be sent meanwhile. For a caller with an event loop to keep
  // going: a reply's time-out can be seconds long (--latency).
  const Exchange* AwaitFor(std::uint8_t address, std::chrono::microseconds slice);

  // From now on a reply is awaited no longer than the line itself needs for it, the way to a
  // device server left out: a request after that cannot meet the reply on the line, and on
  // the way out the replies are not needed. Kept until the program ends.
  void AwaitLineOnly() { lineOnly_ = true; }

  bool IsOpen() const { return port_.IsOpen(); }
  // The device went away under the open port (SerialPort::Lost).
  bool Lost() const { return port_.Lost(); }
  OpenCause LostCause() const { return port_.LostCause(); }
  const std::optional<OpenFailure>& LastFailure() const { return port_.LastFailure(); }
  // Late answers since the start.
  std::uint32_t LateAnswers() const { return lateAnswers_; }

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  // One read of the port, taken into the exchange and the assembler; true when it completed
  // a frame that passed. `prompt`: the read follows a wait that woke at the bytes, so that
  // the time of the read is the time they came.
  bool TakeRead(std::uint8_t address, bool prompt);
  // A frame accepted now came too soon to answer the last request, and the one before it
  // went unanswered. Judged when the frame is read: an await that starts more than an
  // exchange after the last write cannot tell a late answer that waited for it from the
  // answer due.
  bool LateAnswer() const;
  // Nothing awaited and nothing under way: a port just opened owes the link nothing.
  void Forget();
  void CountLate();
  // Time left at `now` to wait for the reply due, or for the rest of a frame under way.
  std::chrono::microseconds WaitLeft(TimePoint now) const;
  // The longest a reply takes on the line from its first byte to its last.
  std::chrono::nanoseconds FrameTime() const;
  // The margin with the latency of the port open now.
  std::chrono::microseconds Margin() const;

  static constexpr std::chrono::microseconds kWholeWait = std::chrono::microseconds::max();

  // The await's last steps: the verdict, and nothing due any more.
  const Exchange& EndAwait();

  SerialPort& port_;
  std::chrono::microseconds margin_;
  std::optional<std::chrono::microseconds> latency_;
  SteadyClock clock_ = std::chrono::steady_clock::now;
  ReplyAssembler assembler_;
  Exchange exchange_;
  AskedParameter asked_;     // by the last request
  bool replyDue_ = false;    // a request went out and its reply is awaited
  bool unanswered_ = false;  // the last await ended without a reply
  std::uint32_t lateAnswers_ = 0;
  TimePoint earliestReply_{};
  TimePoint framesCrossed_{};  // when the last request and its reply have crossed the line
  bool lineOnly_ = false;
  TimePoint pendingSince_{};  // the read that brought the first byte of the frame under way
  std::optional<TimePoint> firstPending_;  // of this await: the frame that started its wait
  // An await left with its reply due, and what it had found: the next one goes on with it.
  bool awaiting_ = false;
  bool wasDue_ = false;    // a reply was due when it began
  bool accepted_ = false;  // the frame last read passed
  bool lateSeen_ = false;  // it counted the late answer to the request before
};

}  // namespace vfd
