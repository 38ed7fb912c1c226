#pragma once
// A device server that sends telnet commands and no data for long passes nothing on from its
// line: it is broken, or hostile. Told of each intake of an RFC 2217 port, this says when that
// has gone on long enough for the port to give the connection up, as one the server closed.

#include <chrono>
#include <cstddef>

namespace vfd::telnet {

// Both must be passed: a burst of commands is soon over, and a server's keep-alives (a NOP
// every few seconds) come to these bytes only after days of a silent drive.
inline constexpr std::chrono::seconds kCommandsOnlyTime{10};
inline constexpr std::size_t kCommandsOnlyBytes = 64 * 1024;

class CommandsOnly {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // From the connection's start: the negotiation's commands count too.
  explicit CommandsOnly(TimePoint start) : since_(start) {}

  // `received` bytes came at `now`, `data` of them the line's: true once nothing but commands
  // has come for kCommandsOnlyTime, and kCommandsOnlyBytes of them.
  bool Take(TimePoint now, std::size_t received, std::size_t data);

 private:
  TimePoint since_;  // the last data, or the start
  std::size_t commands_ = 0;
};

}  // namespace vfd::telnet
