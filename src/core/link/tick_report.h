#pragma once
// What one tick did, for those who follow the run beyond the window (a run record, a trend).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/link/link_watch.h"
#include "core/link/port_keeper.h"
#include "core/protocol/reply_frame.h"

namespace vfd {

struct TickReport {
  std::uint32_t tick = 0;              // the tick counter while this tick ran
  std::span<const std::uint8_t> sent;  // the request written; empty on the first tick
  bool notSent = false;           // the open port did not take it: its change is still to be sent
  std::uint8_t rzaNumbering = 0;  // the numbering its command number is under
  std::string_view separator;     // the decimal separator of the tick's texts
  std::span<const std::uint8_t> read;         // the bytes this tick's read delivered
  ReplyCheck check = ReplyCheck::kTruncated;  // for a read of at least one byte
  std::span<const std::uint8_t> frame;        // the frame accepted, whole, over reads too
  std::optional<Reply> reply;                 // the reply accepted, if one was
  std::string_view replyText;                 // what the reply label shows for it
  int driveTypeIndex = -1;                    // the type the reply was read under
  std::uint8_t driveAddress = 0;              // the address it was checked against
  std::uint8_t parameter = 0;                 // the parameter its request asked for
  // The reply answers a request for the selected drive and parameter, and the reply label
  // shows it; else it answers a watched value's request.
  bool selected = true;
  std::optional<LinkEvent> link;      // the link fell silent or answers again
  std::vector<PortEvent> portEvents;  // another port, or the port lost or back
  std::uint32_t late = 0;             // answers to earlier requests this tick dropped (check kLate)
};

// Called at the end of every tick; the spans and the text live until it returns.
using TickObserver = std::function<void(const TickReport&)>;

}  // namespace vfd
