#include "engine/scan/drive_scan.h"

#include <algorithm>

#include "core/link/drive_link.h"
#include "core/protocol/display_tables.h"
#include "core/protocol/drive_type.h"
#include "core/protocol/reply_frame.h"
#include "core/protocol/reply_text.h"
#include "core/protocol/request_frame.h"
#include "core/serial/line.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;

constexpr auto kTurnaround = 50ms;
// The state word reads the same for every drive type.
constexpr DriveType kAnyType = DriveType::kNbe;

RequestFrame StateWordPoll(std::uint8_t address) {
  return BuildRequest(address, kStateWordParameter, kDigitalCommand, 0, 0);
}

}  // namespace

std::chrono::milliseconds ScanReplyTimeout(int baud) {
  const auto lineTime = WireTime(kMaxRequestLength + kReplyLength, std::max(baud, 1));
  return std::chrono::ceil<std::chrono::milliseconds>(lineTime + kTurnaround);
}

std::vector<ScanHit> ScanDrives(SerialPort& port, std::chrono::milliseconds replyTimeout) {
  // The whole time-out is the scan's: what the line needs of it is taken off as margin.
  const auto lineTime = std::chrono::duration_cast<std::chrono::microseconds>(
      ReplyTimeout(StateWordPoll(kFirstScanAddress).length, std::chrono::microseconds::zero()));
  DriveLink link(port, std::max(std::chrono::microseconds(replyTimeout) - lineTime,
                                std::chrono::microseconds::zero()));
  std::vector<ScanHit> hits;
  for (int address = kFirstScanAddress; address <= kLastScanAddress; ++address) {
    const auto a = static_cast<std::uint8_t>(address);
    // A late answer from the drive before must not count for this one.
    link.Purge();
    link.Send(StateWordPoll(a));
    const Exchange& reply = link.Await(a);
    if (!reply.accepted) continue;
    // The link took only a state word from this address.
    const Reply decoded = DecodeReply(reply.frame);
    hits.push_back({a, decoded.value, ReplyText(decoded, kAnyType, ".")});
  }
  return hits;
}

std::string ScanTableText(const std::vector<ScanHit>& hits) {
  if (hits.empty()) return "Egyik címen (1-16) sem válaszolt hajtás.\n";
  std::string text = "cím  állapot\n";
  for (const ScanHit& hit : hits) {
    const std::string number = std::to_string(hit.address);
    text += std::string(3 - number.size(), ' ') + number + "  " + hit.stateText + '\n';
  }
  return text;
}

}  // namespace vfd
