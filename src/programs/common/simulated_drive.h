#pragma once
// Demo mode: two simulated drives on one line, served on a new pseudo-terminal by a thread of
// their own, for as long as this object lives: the type asked for at address 1, the other
// type at address 2, so that the watch table has a second drive to follow. It keeps the pace of a
// 38400-baud two-wire line unless told otherwise, so that the demo runs no faster than a drive on
// the real line would.

#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "core/base/result.h"
#include "core/serial/line.h"
#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"

namespace vfd {

class SimulatedDrive {
 public:
  static constexpr sim::Pacing kTwoWireLine{.baud = kLineBaud, .halfDuplex = true};

  // Fails when no pseudo-terminal can be had.
  static Result<std::unique_ptr<SimulatedDrive>> Start(sim::DriveType type,
                                                       sim::Pacing pacing = kTwoWireLine);
  ~SimulatedDrive();
  SimulatedDrive(const SimulatedDrive&) = delete;
  SimulatedDrive& operator=(const SimulatedDrive&) = delete;

  // The device the panel opens.
  const std::string& Path() const { return line_.path(); }

  static constexpr std::uint8_t kSecondAddress = 2;

 private:
  SimulatedDrive(sim::DriveLine line, sim::DriveType type, sim::Pacing pacing);

  sim::DriveLine line_;
  sim::Server server_;
  std::jthread serving_;
};

// The drives of --simulate NAME started, none for an empty NAME; the reason, in the program's
// words, when they cannot be.
Result<std::unique_ptr<SimulatedDrive>> StartSimulatedDrive(std::string_view name);

}  // namespace vfd
