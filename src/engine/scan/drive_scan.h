#pragma once
// Finds the drives on a line: asks each address in turn for its state word, as the panel's
// idle poll does, and waits a while for each answer. The panel itself never scans; the
// program does, with --scan, for an engineer who does not know a drive's address.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/protocol/wire.h"
#include "core/serial/ser_io.h"

namespace vfd {

inline constexpr std::uint8_t kFirstScanAddress = kFirstDriveAddress;
inline constexpr std::uint8_t kLastScanAddress = kLastDriveAddress;

struct ScanHit {
  std::uint8_t address;
  std::uint16_t stateWord;
  std::string stateText;  // as the reply label shows it
  bool operator==(const ScanHit&) const = default;
};

// How long a drive may take to answer at this line speed: both frames' time on the line,
// and room for the drive's turnaround and a USB adapter's latency.
std::chrono::milliseconds ScanReplyTimeout(int baud);

// On an open port: the drives that answered, in address order.
std::vector<ScanHit> ScanDrives(SerialPort& port, std::chrono::milliseconds replyTimeout);

// The table --scan prints, or the line that says no drive answered.
std::string ScanTableText(const std::vector<ScanHit>& hits);

}  // namespace vfd
