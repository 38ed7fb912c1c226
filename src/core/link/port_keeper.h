#pragma once
// Keeps the line to the drive: notices when the device behind the port goes away (a USB
// adapter pulled out), opens the same name again at most once a second until it is back,
// and moves to another port when the operator picks one. Each step happens between the
// exchanges of a tick; an open runs without holding the ticks' thread (SerialPort::StartOpen),
// and a tick looks at it again until it has ended.

#include <chrono>
#include <optional>
#include <string>

#include "core/link/drive_link.h"

namespace vfd {

inline constexpr std::chrono::seconds kReopenInterval{1};

struct PortEvent {
  enum class Kind {
    kChosen,  // the operator moved the polling to `port` (opened: `opened`)
    kLost,    // the device behind `port` went away
    kBack,    // `port` is open again, after `gap`
  };
  Kind kind;
  std::string port;
  bool opened = true;
  std::chrono::milliseconds gap{0};
  OpenCause cause = OpenCause::kOther;  // kLost: why, where the port could tell
  bool operator==(const PortEvent&) const = default;
};

class PortKeeper {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  PortKeeper(DriveLink& link, std::string name) : link_(link), name_(std::move(name)) {}

  // Starts the first open, whose failure the user is told of by the port's message.
  void Open();
  // The port to poll from the next tick on.
  void Choose(std::string name) { chosen_ = std::move(name); }

  // Before a tick's exchange: the port chosen starts opening once no other open is under way
  // (with the message when it fails), or a lost one is tried again, quietly; an open under way is
  // looked at. The clock is read only then: a healthy line's ticks look at it no more than they did
  // before.
  std::optional<PortEvent> BeforeTick(const SteadyClock& clock);
  // Whether the first open or that of a port chosen is still under way: the tick waits for
  // its end, as it would for an open that held it, without holding its thread. Looks at it.
  // The tries of a lost port do not hold the ticks: they go on as while it is lost.
  bool Opening();
  // The same as last looked at, without looking again.
  bool OpenUnderWay() const { return trying_ == Trying::kFirst || trying_ == Trying::kChosen; }
  // After it: whether the device went away meanwhile.
  std::optional<PortEvent> AfterTick(const SteadyClock& clock);

  const std::string& Name() const { return name_; }
  bool Lost() const { return lostSince_.has_value(); }
  // Why, while Lost() (SerialPort::LostCause).
  OpenCause LostCause() const { return lostCause_; }
  std::optional<TimePoint> LostSince() const { return lostSince_; }
  // Open attempts since the port was lost.
  int Attempts() const { return attempts_; }

 private:
  enum class Trying { kNothing, kFirst, kChosen, kLost };

  DriveLink& link_;
  std::string name_;
  std::optional<std::string> chosen_;
  Trying trying_ = Trying::kNothing;    // the open under way
  std::optional<PortEvent> chosenEnd_;  // the end of a chosen port's open, not told yet
  std::optional<TimePoint> lostSince_;
  OpenCause lostCause_ = OpenCause::kOther;
  TimePoint lastTry_{};
  int attempts_ = 0;
};

}  // namespace vfd
