// drive-sim: a simulated drive on a pseudo-terminal or a serial device, for trying and
// testing the panel without hardware.

#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "programs/sim/sim_options.h"
#include "programs/sim/sim_text.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) {
  stopRequested = 1;
}

void InstallStopHandler() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: the wait in ServeOnce returns at once
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// The catalogues lie in ../share/locale from the program: /usr/share/locale when
// installed, the build tree's share/locale when run from there.
std::string CatalogueDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "/usr/share/locale";
  return (program.parent_path().parent_path() / "share" / "locale").string();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vfd::sim;
  // Texts and their characters as the user's; numbers stay as the line has them.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  UseSimCatalogues(CatalogueDirectory());

  const std::vector<std::string_view> args(argv + 1, argv + argc);
  auto options = ParseSimOptions(args);
  if (!options) {
    std::cerr << "drive-sim: " << options.Reason() << '\n'
              << SimText("Try 'drive-sim --help'.") << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << SimUsage();
    return 0;
  }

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
  std::cout << line->path() << std::endl;
  if (options->verbose) {
    std::cerr << "drive-sim: "
              << SimFormat(SimText("%s drive at address %u on %s"),
                           std::string(DriveTypeName(options->drive.type)).c_str(),
                           unsigned{options->drive.address}, line->path().c_str())
              << '\n';
  }

  Server server(line->fd(), options->drive, options->server);
  for (DriveConfig other : options->others) {
    other.rampHzPerSecond = options->drive.rampHzPerSecond;
    other.logLimit = 0;
    server.AddDrive(other);
  }
  if (options->server.pacing.baud > 0) KeepTimeOnABusyMachine();
  while (stopRequested == 0) server.ServeOnce(std::chrono::milliseconds(100));
  return 0;
}
