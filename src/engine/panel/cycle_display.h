#pragma once
// What the poll cycle has to show, told at the moment it happens: a window paints it, an
// engine without one shows nothing. Every member does nothing here.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/panel/poll_state.h"

namespace vfd {

class CycleDisplay {
 public:
  virtual ~CycleDisplay() = default;
  // The port polled, or the text that says it is lost.
  virtual void ShowPort(std::string_view /*text*/) {}
  virtual void ShowPortTip(std::string_view /*text*/) {}
  // The requests and replies counted so far.
  virtual void ShowCounters(const PollState& /*state*/) {}
  // The bytes this tick read, whatever became of them.
  virtual void ShowReadCount(std::size_t /*count*/) {}
  // The note on the counters' difference once answers came too late to be shown.
  virtual void ShowLateNote(std::string_view /*text*/) {}
  // The analog setpoint's value in words, as it goes out.
  virtual void ShowSetpoint(std::string_view /*text*/) {}
  // The selected value's reply decoded, and whether it is a live one.
  virtual void ShowReply(std::string_view /*text*/) {}
  virtual void GreyReply(bool /*greyed*/) {}
  // A request as it went out, a reply as it came; a line of its own in the received log.
  virtual void LogSent(std::span<const std::uint8_t> /*frame*/) {}
  virtual void LogReceived(std::span<const std::uint8_t> /*frame*/) {}
  virtual void LogReceivedNote(std::string_view /*line*/) {}
};

}  // namespace vfd
