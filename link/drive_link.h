#pragma once
// The exchange with the drive: a request written, the reply it is due awaited, put together
// across reads and judged against the request it follows. The tick, the scan and whoever
// else talks to the drive reach the line only through here.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "protocol/reply_assembler.h"
#include "protocol/request_frame.h"
#include "serial/ser_io.h"

namespace vfd {

// The clock the link waits and measures by: the steady clock unless a test hands it another.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

// The drive's turnaround and a USB adapter's latency once it runs at low latency.
inline constexpr std::chrono::microseconds kLineMargin{3000};

// How long the reply to a request of `requestLength` bytes may take: both frames' time on the
// line, and `margin` for the drive's turnaround and the adapter's latency.
std::chrono::nanoseconds ReplyTimeout(std::size_t requestLength,
                                      std::chrono::microseconds margin = kLineMargin);

// What one await took from the line.
struct Exchange {
  std::vector<std::uint8_t> read;         // every byte it read, in order
  ReplyCheck check = ReplyCheck::kNoStx;  // the last frame judged; kNoStx when none was
  bool accepted = false;                  // a reply passed: `frame` holds it
  std::array<std::uint8_t, kReplyLength> frame{};
};

class DriveLink {
 public:
  explicit DriveLink(SerialPort& port, std::chrono::microseconds margin = kLineMargin);

  void SetClock(SteadyClock clock) { clock_ = std::move(clock); }

  // Opens the named port at the line's speed: 1 on success, 0 after a failure (reported by
  // the port).
  int Open(const std::string& name);
  // Drops everything unsent and unread.
  void Purge();

  // Writes a request; its reply is due from now on, until its time-out. True when the port
  // took it.
  bool Send(const RequestFrame& request);

  // Takes in what the drive has sent and, while the reply to the last request is due (its
  // time-out not passed, or a frame of it under way), waits for it, so that no request goes
  // out on top of a reply. A frame is judged against `address`.
  const Exchange& Await(std::uint8_t address);

  const Exchange& Last() const { return exchange_; }

 private:
  // One read of the port, taken into the exchange and the assembler; true when it completed
  // a frame that passed.
  bool TakeRead(std::uint8_t address);
  // A frame accepted now came too soon to answer the last request, and the one before it
  // went unanswered: it is that one's answer, late. Judged when the frame is read: an await
  // that starts more than an exchange after the last write cannot tell a late answer that
  // waited for it from the answer due.
  bool LateAnswer() const;
  // Time left to wait for the reply due, or for the rest of a frame under way.
  std::chrono::microseconds WaitLeft() const;

  SerialPort& port_;
  std::chrono::microseconds margin_;
  SteadyClock clock_ = std::chrono::steady_clock::now;
  ReplyAssembler assembler_;
  Exchange exchange_;
  bool replyDue_ = false;    // a request went out and its reply is awaited
  bool unanswered_ = false;  // the last await ended without a reply
  std::array<std::uint8_t, kReplyLength> heldFrame_{};  // a late answer, kept for want of a newer
  std::chrono::steady_clock::time_point earliestReply_{};
  std::chrono::steady_clock::time_point replyDeadline_{};
  std::chrono::steady_clock::time_point pendingDeadline_{};  // for a frame under way
};

}  // namespace vfd
