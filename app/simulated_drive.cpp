#include "app/simulated_drive.h"

namespace vfd {

Result<std::unique_ptr<SimulatedDrive>> SimulatedDrive::Start(sim::DriveType type) {
  Result<sim::DriveLine> line = sim::DriveLine::NewPseudoTerminal();
  if (!line) return Failure{line.Reason()};
  return std::unique_ptr<SimulatedDrive>(new SimulatedDrive(std::move(*line), type));
}

SimulatedDrive::SimulatedDrive(sim::DriveLine line, sim::DriveType type)
    : line_(std::move(line)),
      server_(line_.fd(), sim::DriveConfig{.address = 1, .type = type, .logLimit = 0}),
      // Nothing reads the simulator's logs back here: keep none, however long the demo runs.
      serving_([this](std::stop_token stop) { server_.Run(stop); }) {}

SimulatedDrive::~SimulatedDrive() {
  serving_.request_stop();
  serving_.join();
}

}  // namespace vfd
