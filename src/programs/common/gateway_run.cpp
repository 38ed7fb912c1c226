#include "programs/common/gateway_run.h"

#include <QCoreApplication>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "core/serial/ser_io.h"
#include "engine/panel/panel_engine.h"
#include "programs/common/broker_link.h"
#include "programs/common/engine_loop.h"
#include "programs/common/headless_journal.h"
#include "programs/common/locale_separator.h"
#include "programs/common/port_message.h"
#include "programs/common/program_output.h"
#include "programs/common/program_texts.h"
#include "programs/common/run_parts.h"
#include "programs/common/simulated_drive.h"
#include "programs/common/termination_request.h"
#include "programs/sim/drive_type.h"
#include "services/record/run_record.h"
#include "ui/widgets/qt_text.h"

namespace vfd {

namespace {

// The engine's run to its end, on what the program started: its exit code.
int Poll(const ProgramOptions& options, const std::string& port,
         std::optional<sim::DriveType> simulatedType, RunRecord* record, MqttPublisher* publisher) {
  FormOptions formOptions{port, LocaleDecimalSeparator()};
  formOptions.latency = options.latency;
  formOptions.watchedOnly = true;
  SerialPort serial(PrintPortMessage);
  PanelEngine engine(serial, std::move(formOptions));
  if (simulatedType) engine.SelectDriveType(*simulatedType);
  WatchList& watched = engine.Watched();
  for (const WatchEntry& entry : options.watchEntries) watched.Add(entry);
  // Nobody reads a table here: a watch file that cannot be read ends the program.
  if (!options.watchFile.empty() && !AddWatchFile(watched, options.watchFile)) return EXIT_FAILURE;
  if (watched.Empty()) {
    WriteErrorLine(ProgramTextUtf8("--headless needs --watch: the file names no value to poll"));
    return 2;
  }

  const auto observeTicks = std::bind_front(&PollCycle::AddTickObserver, &engine.Cycle());
  if (record != nullptr) observeTicks(RecordObserver(*record, PrintRecordMessages));
  if (publisher != nullptr) TieBroker(observeTicks, *publisher, record, BrokerShown());
  observeTicks(JournalObserver());

  {
    EngineLoop loop(engine);
    OnTerminationRequest(*QCoreApplication::instance(), [&loop] { loop.StopAndQuit(); });
    loop.Start();
    QCoreApplication::exec();
  }
  // Whether the stop went out before the end, or why not.
  if (const auto note = engine.Stop().ExitNote()) {
    if (record != nullptr) record->Note(std::string(*note));
    JournalLine(*note);
  }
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
  const int exitCode = Poll(options, *simulated ? (*simulated)->Path() : port,
                            *simulated ? sim::DriveTypeFromName(options.simulate) : std::nullopt,
                            record->get(), publisher->get());
  CloseRun(publisher->get(), record->get());
  return exitCode;
}

}  // namespace vfd
