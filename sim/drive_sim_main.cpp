// drive-sim: a simulated drive on a pseudo-terminal or a serial device, for trying and
// testing the panel without hardware.

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "sim/drive_line.h"
#include "sim/server.h"
#include "sim/sim_options.h"

namespace {

// Written only by the signal handler and read by the main loop; volatile sig_atomic_t is the type
// a handler may write for the loop to see.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) {
  stopRequested = 1;
}

void InstallStopHandler() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: the wait in ServeOnce returns at once
  // Both SIGINT and SIGTERM only set the flag; the loop ends after the round in progress.
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vfd::sim;
  // Skips the program name.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  auto options = ParseSimOptions(args);
  if (!options) {
    std::cerr << "drive-sim: " << options.Reason() << "\nTry 'drive-sim --help'.\n";
    // Exit status 2 is for bad options, 1 for a line that cannot be opened, 0 for help or a
    // requested stop.
    return 2;
  }
  if (options->help) {
    std::cout << SimUsage();
    return 0;
  }

  // Without a device a new pseudo-terminal is made; its path goes to standard output so the panel
  // can be pointed at it.
  auto line = options->device.empty() ? DriveLine::NewPseudoTerminal()
                                      : DriveLine::OpenDevice(options->device);
  if (!line) {
    std::cerr << "drive-sim: " << line.Reason() << "\n";
    return 1;
  }

  options->drive.logLimit = 0;  // nothing reads the log back here; -v prints instead
  if (options->verbose) {
    options->server.exchangeLog = [](const std::string& text) { std::cerr << text << '\n'; };
  }
  InstallStopHandler();
  // std::endl flushes, so a script reading standard output gets the path at once.
  std::cout << line->path() << std::endl;
  if (options->verbose) {
    std::cerr << "drive-sim: " << DriveTypeName(options->drive.type) << " drive at address "
              << int{options->drive.address} << " on " << line->path() << '\n';
  }

  Server server(line->fd(), options->drive, options->server);
  // Taken by value so its fields can be overwritten: every extra drive gets the main drive's ramp
  // rate and keeps no log.
  for (DriveConfig other : options->others) {
    other.rampHzPerSecond = options->drive.rampHzPerSecond;
    other.logLimit = 0;
    server.AddDrive(other);
  }
  if (options->server.pacing.baud > 0) KeepTimeOnABusyMachine();
  while (stopRequested == 0) server.ServeOnce(std::chrono::milliseconds(100));
  return 0;
}
