#include "scan/drive_scan.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "protocol/reply_frame.h"
#include "protocol/reply_text.h"
#include "protocol/request_frame.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kStateWordParameter = 0;
constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
constexpr auto kTurnaround = 50ms;
constexpr auto kReadPause = 1ms;
constexpr int kAnyType = 1;  // the state word reads the same for every drive type

// Waits for the reply from `address`: the bytes from the first STX on, judged once 16 are
// there; noise before the frame is passed over.
std::optional<Reply> AwaitReply(SerialPort& port, std::uint8_t address,
                                std::chrono::milliseconds timeout) {
  std::vector<std::uint8_t> bytes;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    const int count = port.ReadPort();
    bytes.insert(bytes.end(), port.Buffer().begin(), port.Buffer().begin() + count);
    const auto start = std::find(bytes.begin(), bytes.end(), kStx);
    const std::span<const std::uint8_t> frame(start, bytes.end());
    if (frame.size() >= kReplyLength) {
      if (CheckReply(frame, address) != ReplyCheck::kAccepted) return std::nullopt;
      return DecodeReply(frame.first<kReplyLength>());
    }
    if (count == 0) std::this_thread::sleep_for(kReadPause);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

}  // namespace

std::chrono::milliseconds ScanReplyTimeout(int baud) {
  const auto bits = static_cast<long long>(kMaxRequestLength + kReplyLength) * kBitsPerByte;
  const auto lineTime = std::chrono::milliseconds((bits * 1000 + baud - 1) / std::max(baud, 1));
  return lineTime + kTurnaround;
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
