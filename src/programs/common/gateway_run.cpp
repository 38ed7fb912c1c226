/*
 * Runs the gateway's unattended poll. The run record opens before the Qt core application exists.
 * The broker publisher and, for --simulate, a simulated drive start next, and RunEngine gets them
 * all with a run step that spins the event loop until a termination request. A failure after the
 * publisher starts closes the record and the publisher through CloseRun, as the normal end does
 * once the engine returns its exit code.
 */
#include "programs/common/gateway_run.h"

#include <QCoreApplication>
#include <cstdlib>
#include <memory>

#include "programs/common/broker_link.h"
#include "programs/common/engine_loop.h"
#include "programs/common/engine_run.h"
#include "programs/common/port_message.h"
#include "programs/common/program_output.h"
#include "programs/common/program_texts.h"
#include "programs/common/run_parts.h"
#include "programs/common/simulated_drive.h"
#include "programs/common/termination_request.h"
#include "programs/sim/drive_type.h"
#include "services/core_loop/qt_text.h"
#include "services/record/run_record.h"

namespace vfd {

namespace {

// Polls until a signal ends it, then stops what this run started.
int PollUntilTold(PanelEngine&, EngineLoop& loop) {
  // Registered before the loop starts, so a termination request at any moment after exec begins
  // reaches StopAndQuit.
  OnTerminationRequest(*QCoreApplication::instance(), [&loop] { loop.StopAndQuit(); });
  loop.Start();
  QCoreApplication::exec();
  return 0;
}

}  // namespace

int RunGateway(const CommandLine& command, const std::string& port, int& argc, char** argv) {
  const ProgramOptions& options = command.options;
  // The record exists before the first tick, or the program does not start.
  auto record = OpenRunRecord(options);
  if (!record) {
    WriteErrorLine(record.Reason());
    return EXIT_FAILURE;
  }
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QtText(kProgramName));
  auto publisher = StartPublisher(options);
  if (!publisher) {
    WriteErrorLine(publisher.Reason());
    return EXIT_FAILURE;
  }

  auto simulated = StartSimulatedDrive(options.simulate);
  if (!simulated) {
    WriteErrorLine(simulated.Reason());
    CloseRun(publisher->get(), record->get());
    return EXIT_FAILURE;
  }
  // A simulated drive replaces the given port with its own path and supplies its type from the
  // --simulate name; a real port passes no type.
  const int exitCode =
      RunEngine(options, *simulated ? (*simulated)->Path() : port,
                *simulated ? sim::DriveTypeFromName(options.simulate) : std::nullopt, record->get(),
                publisher->get(),
                {.unattendedGateway = true, .portMessage = PrintPortMessage, .run = PollUntilTold});
  CloseRun(publisher->get(), record->get());
  return exitCode;
}

}  // namespace vfd
