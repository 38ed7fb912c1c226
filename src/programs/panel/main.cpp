// The program entry: the command line, then the one mode it asks for. Exits with 0 whatever
// the window and the loop do; only a bad command line, a missing display, a run record that
// cannot be created or a broker's credentials that cannot be read end it otherwise.
// --list-ports and --scan print and exit; --run runs a test sequence without a window and
// exits with its verdict; --headless polls without a window and commands nothing. A signal
// or the end of the session stops the drives this run started before the program ends; the
// run record says whether the stop went out.

#include <string_view>
#include <vector>

#include "programs/common/command_line.h"
#include "programs/common/program_output.h"
#include "programs/common/run_parts.h"
#include "programs/panel/panel_modes.h"
#include "programs/panel/port_finding.h"

int main(int argc, char** argv) {
  vfd::GuardStandardStreams();
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const vfd::CommandLine command = vfd::ParseCommandLine(arguments);
  if (command.outcome != vfd::CommandLine::Outcome::kRun) return vfd::AnswerCommandLine(command);
  const vfd::ProgramOptions& options = command.options;
  if (options.listPorts) return vfd::ListPortsCommand();
  if (options.scan) return vfd::ScanCommand(vfd::PortOf(options));
  if (!options.runFile.empty()) return vfd::SequenceMode(command, argc, argv);
  if (options.headless) return vfd::HeadlessMode(command, argc, argv);
  return vfd::WindowMode(command, argc, argv);
}
