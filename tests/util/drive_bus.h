#pragma once
// Several simulated drives on one line, as on an RS-485 bus: every byte the port sends
// reaches each drive, and what any drive answers reaches the port. Each drive is a Server
// on a pseudo-terminal of its own; a relay thread joins them to the port's.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "util/pty_pair.h"

namespace vfd::testing {

class DriveBus {
 public:
  explicit DriveBus(const std::vector<sim::DriveConfig>& drives);  // fails the test if it cannot
  ~DriveBus();
  DriveBus(const DriveBus&) = delete;
  DriveBus& operator=(const DriveBus&) = delete;

  // The device the panel's side opens.
  const std::string& PortName() const { return port_.path(); }
  // Requests each drive has received.
  std::vector<std::size_t> RequestCounts() const;

 private:
  void Relay(std::stop_token stop);

  PtyPair port_;
  std::vector<sim::DriveLine> lines_;
  std::vector<int> taps_;  // each drive line's other end, where the relay writes and reads
  std::vector<std::unique_ptr<sim::Server>> servers_;
  std::vector<std::jthread> serving_;
  std::jthread relay_;  // last: stopped first
};

}  // namespace vfd::testing
