/*
 * Builds the engine on the serial port, loads the watched values from the options and the file,
 * attaches the observers, runs the mode's function on an EngineLoop and returns its exit code. The
 * loop lives in its own block, so it is destroyed, finishing the engine, before the exit note is
 * read.
 */
#include "programs/common/engine_run.h"

#include <QCoreApplication>
#include <cstdlib>

#include "programs/common/broker_link.h"
#include "programs/common/headless_journal.h"
#include "programs/common/locale_separator.h"
#include "programs/common/program_output.h"
#include "programs/common/program_texts.h"
#include "programs/common/run_parts.h"
#include "services/record/run_record.h"

namespace vfd {

int RunEngine(const ProgramOptions& options, const std::string& port,
              std::optional<DriveType> simulatedType, RunRecord* record, MqttPublisher* publisher,
              const EngineMode& mode) {
  FormOptions formOptions{port, LocaleDecimalSeparator()};
  formOptions.latency = options.latency;
  // In gateway mode only the watched values are polled.
  formOptions.watchedOnly = mode.unattendedGateway;
  SerialPort serial(mode.portMessage);
  PanelEngine engine(serial, std::move(formOptions));
  if (simulatedType) engine.SelectDriveType(*simulatedType);
  WatchList& watched = engine.Watched();
  // Add refuses invalid or duplicate entries; its result is ignored, so those entries are simply
  // skipped.
  for (const WatchEntry& entry : options.watchEntries) watched.Add(entry);
  // A file that cannot be read says why; the gateway, which has nothing else to poll, ends.
  if (!options.watchFile.empty() && !AddWatchFile(watched, options.watchFile) &&
      mode.unattendedGateway) {
    return EXIT_FAILURE;
  }
  if (mode.unattendedGateway && watched.Empty()) {
    WriteErrorLine(ProgramTextUtf8("--headless needs --watch: the file names no value to poll"));
    return 2;
  }

  // Binds AddTickObserver to this engine's cycle, so every observer below registers there before
  // the loop starts.
  const auto observeTicks = std::bind_front(&PollCycle::AddTickObserver, &engine.Cycle());
  if (record != nullptr) observeTicks(RecordObserver(*record, PrintRecordMessages));
  if (publisher != nullptr) TieBroker(observeTicks, *publisher, record, BrokerShown());
  if (mode.unattendedGateway) observeTicks(JournalObserver());

  int exitCode = 0;
  {
    EngineLoop loop(engine);
    exitCode = mode.run(engine, loop);
  }
  // Whether the stop went out before the end, or why not.
  if (const auto note = engine.Stop().ExitNote()) {
    if (record != nullptr) record->Note(std::string(*note));
    if (mode.unattendedGateway) JournalLine(*note);
  }
  return exitCode;
}

}  // namespace vfd
