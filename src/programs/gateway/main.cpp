// The gateway's entry: the options --headless takes, checked before anything opens, then the
// poll of the watched values on a core event loop with no window and no platform plugin. It
// commands no drive; a signal ends it, and it says on the journal whether the stop went out.

#include <string_view>
#include <vector>

#include "programs/common/command_line.h"
#include "programs/common/gateway_run.h"
#include "programs/common/program_output.h"
#include "programs/common/run_parts.h"

int main(int argc, char** argv) {
  vfd::GuardStandardStreams();
  // Always the unattended run: its options are checked as --headless has them.
  std::vector<std::string_view> arguments{"--headless"};
  arguments.insert(arguments.end(), argv + (argc > 0 ? 1 : 0), argv + argc);
  const vfd::CommandLine command = vfd::ParseCommandLine(arguments);
  if (command.outcome != vfd::CommandLine::Outcome::kRun) return vfd::AnswerCommandLine(command);
  // A service names its port: without --port, COM1, as the panel's first start.
  return vfd::RunGateway(command, command.options.portName, argc, argv);
}
