/*
 * Starts the demo's simulated drives on a new pseudo-terminal: a server on its descriptor with the
 * asked type at address 1 and the other type at kSecondAddress, and a thread that serves them
 * until the object is destroyed. The destructor asks that thread to stop and joins it, so it no
 * longer runs when the server and line it uses are torn down.
 */
#include "programs/common/simulated_drive.h"

#include "programs/common/program_texts.h"
#include "programs/sim/drive_type.h"

namespace vfd {
namespace {

sim::ServerOptions PacedBy(sim::Pacing pacing) {
  sim::ServerOptions options;
  options.pacing = pacing;
  return options;
}

sim::DriveType OtherType(sim::DriveType type) {
  // kRza gives kNbe; every other type gives kRza.
  return type == sim::DriveType::kRza ? sim::DriveType::kNbe : sim::DriveType::kRza;
}

}  // namespace

Result<std::unique_ptr<SimulatedDrive>> SimulatedDrive::Start(sim::DriveType type,
                                                              sim::Pacing pacing) {
  Result<sim::DriveLine> line = sim::DriveLine::NewPseudoTerminal();
  if (!line) return Failure{line.Reason()};
  return std::unique_ptr<SimulatedDrive>(new SimulatedDrive(std::move(*line), type, pacing));
}

// line_ is declared before server_, so it is moved in before server_ reads its descriptor.
SimulatedDrive::SimulatedDrive(sim::DriveLine line, sim::DriveType type, sim::Pacing pacing)
    : line_(std::move(line)),
      // Nothing reads the simulator's logs back here: keep none, however long the demo runs.
      server_(line_.fd(), sim::DriveConfig{.address = 1, .type = type, .logLimit = 0},
              PacedBy(pacing)) {
  server_.AddDrive({.address = kSecondAddress, .type = OtherType(type), .logLimit = 0});
  // The thread starts only after both drives are added, so the server never runs with one.
  serving_ = std::jthread([this](std::stop_token stop) { server_.Run(stop); });
}

SimulatedDrive::~SimulatedDrive() {
  serving_.request_stop();
  serving_.join();
}

Result<std::unique_ptr<SimulatedDrive>> StartSimulatedDrive(std::string_view name) {
  // An empty name starts nothing: a null pointer, not a failure.
  if (name.empty()) return std::unique_ptr<SimulatedDrive>();
  auto started = SimulatedDrive::Start(*sim::DriveTypeFromName(std::string(name)));
  if (!started) return Failure{ProgramTextWith("no simulated drive: %1", started.Reason())};
  return std::move(*started);
}

}  // namespace vfd
