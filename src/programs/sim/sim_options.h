#pragma once
// The command line of the drive-sim program.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/result.h"
#include "programs/sim/drive_model.h"
#include "programs/sim/server.h"

namespace vfd::sim {

struct SimOptions {
  DriveConfig drive;
  // More drives on the same line (--also), each at its own address; the ramp is the first's.
  std::vector<DriveConfig> others;
  ServerOptions server;  // everything but the exchange log, which the program sets for -v
  std::string device;    // empty: a new pseudo-terminal
  bool verbose = false;
  bool help = false;
};

// Parses the arguments after the program name ("--address 3" or "--address=3"); a bad
// argument gives a one-line reason.
Result<SimOptions> ParseSimOptions(std::span<const std::string_view> args);

std::string_view SimUsage();

}  // namespace vfd::sim
