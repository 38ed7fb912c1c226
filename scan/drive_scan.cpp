#include "scan/drive_scan.h"

#include <algorithm>
#include <optional>

#include "protocol/reply_frame.h"
#include "protocol/reply_text.h"
#include "protocol/request_frame.h"
#include "protocol/wire.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kStateWordParameter = 0;
constexpr auto kTurnaround = 50ms;
constexpr int kAnyType = 1;  // the state word reads the same for every drive type

// Waits for the reply from `address`: the bytes from the first STX on, judged once 16 are
// there; noise before the frame is passed over.
std::optional<Reply> AwaitReply(SerialPort& port, std::uint8_t address,
                                std::chrono::milliseconds timeout) {
  std::vector<std::uint8_t> bytes;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool readable = false;
  for (;;) {
    const int count = port.ReadPort();
    bytes.insert(bytes.end(), port.Buffer().begin(), port.Buffer().begin() + count);
    const auto start = std::find(bytes.begin(), bytes.end(), kStx);
    const std::span<const std::uint8_t> frame(start, bytes.end());
    if (frame.size() >= kReplyLength) {
      if (CheckReply(frame, address) != ReplyCheck::kAccepted) return std::nullopt;
      return DecodeReply(frame.first<kReplyLength>());
    }
    if (readable && count == 0) return std::nullopt;  // readable, yet nothing came: hung up
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    readable = port.WaitReadable(static_cast<int>(left.count()));
    if (!readable) return std::nullopt;
  }
}

}  // namespace

std::chrono::milliseconds ScanReplyTimeout(int baud) {
  const auto lineTime = WireTime(kMaxRequestLength + kReplyLength, std::max(baud, 1));
  return std::chrono::ceil<std::chrono::milliseconds>(lineTime + kTurnaround);
}

std::vector<ScanHit> ScanDrives(SerialPort& port, std::chrono::milliseconds replyTimeout) {
  std::vector<ScanHit> hits;
  for (int address = kFirstScanAddress; address <= kLastScanAddress; ++address) {
    const auto a = static_cast<std::uint8_t>(address);
    // A late answer from the drive before must not count for this one.
    port.PurgePort();
    const RequestFrame poll = BuildRequest(a, kStateWordParameter, kDigitalCommand, 0, 0);
    port.WritePort(poll.bytes.data(), static_cast<int>(poll.length));
    const std::optional<Reply> reply = AwaitReply(port, a, replyTimeout);
    if (!reply || reply->parameter != kStateWordParameter) continue;
    hits.push_back({a, reply->value, ReplyText(*reply, kAnyType, ".")});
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
