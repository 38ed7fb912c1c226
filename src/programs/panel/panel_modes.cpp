#include "programs/panel/panel_modes.h"

#include <QFile>
#include <optional>

#include "programs/common/gateway_run.h"
#include "programs/common/program_output.h"
#include "programs/common/program_texts.h"
#include "programs/panel/form_run.h"
#include "programs/panel/offscreen_platform.h"
#include "programs/panel/port_message_box.h"
#include "programs/panel/sequence_run.h"
#include "services/core_loop/qt_text.h"
#include "ui/window/remembered_port.h"
#include "ui/window/sequence_file.h"
#include "ui/window/sequence_window.h"

namespace vfd {

std::string PortOf(const ProgramOptions& options) {
  return PortToOpen(options.portGiven ? std::optional(options.portName) : std::nullopt,
                    options.portName);
}

namespace {

int ShowWindow(FormRun& run) {
  StopOnRequestToEnd(run);
  const ProgramOptions& options = run.options;
  run.form.show();
  if (options.trend) run.trend.Open();
  if (options.watch) run.watch.Open();
  SequenceWindow* test = AttachSequence(run.form, run.separator);
  test->SetOperator(QtText(options.operatorName));
  test->SetSerial(QtText(options.driveSerial));
  // A sequence that cannot be read says so in the test window, which opens all the same.
  if (!options.sequenceFile.empty()) {
    test->Load(QFile::decodeName(options.sequenceFile.c_str()));
    test->Open();
  }
  QApplication::exec();
  return 0;
}

}  // namespace

int WindowMode(const CommandLine& command, int& argc, char** argv) {
  return RunForm(command, PortOf(command.options), argc, argv,
                 {.window = true,
                  .portMessage = ShowPortMessage,
                  .notStarted = EXIT_FAILURE,
                  .prepare = LoadWatchTable,
                  .run = ShowWindow,
                  .engineRun = {}});
}

int HeadlessMode(const CommandLine& command, int& argc, char** argv) {
  // The gateway's run, on a core event loop: no widget, no platform plugin.
  return RunGateway(command, PortOf(command.options), argc, argv);
}

int SequenceMode(const CommandLine& command, int& argc, char** argv) {
  const ProgramOptions& options = command.options;
  // The sequence is read before anything opens; it runs on the engine, with no form. The
  // application is the toolkit's whole one, offscreen, for the report's picture.
  auto file = ReadSequenceFile(QFile::decodeName(options.runFile.c_str()));
  if (!file) {
    WriteErrorLine(file.Reason());
    return kRunNotRun;
  }
  const UnattendedRun unattended{std::move(*file), options.reportDir, options.operatorName,
                                 options.driveSerial};
  if (!command.platform) SelectOffscreenPlatform();
  return RunForm(command, PortOf(options), argc, argv,
                 {.window = false,
                  .portMessage =
                      [](const OpenFailure& failure) {
                        PortNotOpened(failure.device + ": " + std::string(failure.text));
                      },
                  .notStarted = kRunNotRun,
                  .prepare = {},
                  .run = {},
                  .engineRun =
                      [&unattended](PanelEngine& engine, EngineLoop& loop) {
                        return RunUnattended(engine, loop, unattended);
                      }});
}

}  // namespace vfd
