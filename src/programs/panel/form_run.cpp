#include "programs/panel/form_run.h"

#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QSessionManager>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "programs/common/broker_link.h"
#include "programs/common/engine_run.h"
#include "programs/common/locale_separator.h"
#include "programs/common/program_output.h"
#include "programs/common/program_texts.h"
#include "programs/common/run_parts.h"
#include "programs/common/simulated_drive.h"
#include "programs/common/termination_request.h"
#include "programs/panel/broker_field.h"
#include "programs/panel/record_message.h"
#include "programs/panel/toolkit_texts.h"
#include "programs/sim/drive_type.h"
#include "services/core_loop/qt_text.h"
#include "ui/window/window_icon.h"

namespace vfd {

namespace {

// The application's error message box: the message, ending with a full stop.
void ShowException(std::string_view message) {
  QString text = QtText(message);
  if (!text.isEmpty() && !text.endsWith('.')) text += '.';
  QMessageBox::critical(nullptr, QApplication::applicationName(), text);
}

// Reports an exception that leaves an event handler and lets the loop go on.
class PanelApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      ShowException(error.what());
    } catch (...) {
      ShowException({});
    }
    return false;
  }
};

// While the platform plugin starts, its messages are held back: a display that does not
// answer then gives one line and an exit code instead of the plugin's abort.
QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> heldMessages;

void StartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    heldMessages.emplace_back(type, message);
    return;
  }
  const char* display = std::getenv("DISPLAY");
  const std::string reason = ProgramTextWith(
      "cannot open a window: no display answers (DISPLAY=%1)", display != nullptr ? display : "");
  WriteErrorLine(reason);
  std::_Exit(EXIT_FAILURE);
}

void ReleaseStartupMessages() {
  qInstallMessageHandler(previousHandler);
  for (const auto& [type, message] : heldMessages) {
    previousHandler(type, QMessageLogContext(), message);
  }
  heldMessages.clear();
}

// The form, its windows and observers, and the mode's run; the exit code.
int RunOnForm(const ProgramOptions& options, QApplication& application, const FormMode& mode,
              const std::string& portName, std::optional<sim::DriveType> simulatedType,
              RunRecord* record, MqttPublisher* publisher) {
  const std::string separator = LocaleDecimalSeparator();
  FormOptions formOptions{portName, separator};
  formOptions.latency = options.latency;
  TForm1 Form1(std::move(formOptions), mode.portMessage);
  // The type selector shows the simulated drive's type, as the user would pick it.
  if (simulatedType) Form1.Logic().SelectDriveType(*simulatedType);
  const auto observeTicks = std::bind_front(&MainForm::AddTickObserver, &Form1.Logic());
  TrendWindow* trend = AttachTrend(*Form1.Label2, separator, observeTicks);
  trend->SetPortName([&Form1] { return Form1.Logic().Cycle().Options().portName; });
  WatchWindow* watch = AttachWatch(*Form1.Label2, Form1.Logic().Watched(), separator);
  for (const WatchEntry& entry : options.watchEntries) Form1.Logic().Watched().Add(entry);
  FormRun run{options, application, Form1, *trend, *watch, separator};
  if (const auto ended = mode.prepare(run)) return *ended;

  std::optional<RecordStatus> recordStatus;
  if (record != nullptr) {
    recordStatus.emplace(*Form1.statusPanels.back());
    Form1.Logic().AddTickObserver(RecordObserver(
        *record,
        [&recordStatus](const std::vector<std::string>& told) { recordStatus->Show(told); }));
  }
  if (publisher != nullptr) {
    TieBroker(observeTicks, *publisher, record,
              mode.window ? BrokerStatusField(*Form1.statusPanels.back()) : BrokerShown());
  }
  const int exitCode = mode.run(run);
  // Whether the stop went out before the end, or why not.
  if (const auto note = Form1.Logic().Stop().ExitNote()) {
    if (record != nullptr) record->Note(std::string(*note));
  }
  return exitCode;
}

}  // namespace

int RunForm(const CommandLine& command, const std::string& port, int& argc, char** argv,
            const FormMode& mode) {
  const ProgramOptions& options = command.options;
  const std::string noDisplay =
      NoDisplayReason(command.platform ? command.platform->c_str() : std::getenv("QT_QPA_PLATFORM"),
                      command.display ? command.display->c_str() : std::getenv("DISPLAY"),
                      std::getenv("WAYLAND_DISPLAY"));
  if (!noDisplay.empty()) {
    WriteErrorLine(noDisplay);
    return EXIT_FAILURE;
  }

  // The record exists before the first tick, or the program does not start. What it has to
  // say waits for the window.
  auto record = OpenRunRecord(options);
  if (!record) {
    WriteErrorLine(record.Reason());
    return EXIT_FAILURE;
  }

  previousHandler = qInstallMessageHandler(StartupMessage);
  PanelApplication application(argc, argv);
  ReleaseStartupMessages();
  InstallHungarianToolkitTexts(application);
  QApplication::setApplicationName(QtText(kProgramName));
  QApplication::setWindowIcon(WindowIcon());

  auto publisher = StartPublisher(options);
  if (!publisher) {
    WriteErrorLine(publisher.Reason());
    if (mode.window) ShowException(publisher.Reason());
    return mode.notStarted;
  }

  auto simulated = StartSimulatedDrive(options.simulate);
  if (!simulated) {
    WriteErrorLine(simulated.Reason());
    return mode.notStarted;
  }
  const std::string portName = *simulated ? (*simulated)->Path() : port;
  const auto simulatedType = sim::DriveTypeFromName(options.simulate);

  int exitCode = 0;
  try {
    const auto type = *simulated ? simulatedType : std::nullopt;
    exitCode = mode.engineRun ? RunEngine(options, portName, type, record->get(), publisher->get(),
                                          {.unattendedGateway = false,
                                           .portMessage = mode.portMessage,
                                           .run = mode.engineRun})
                              : RunOnForm(options, application, mode, portName, type, record->get(),
                                          publisher->get());
  } catch (const std::exception& error) {
    ShowException(error.what());
  } catch (...) {
    ShowException({});
  }
  CloseRun(publisher->get(), record->get());
  return exitCode;
}

std::optional<int> LoadWatchTable(FormRun& run) {
  if (!run.options.watchFile.empty()) {
    run.watch.Load(QFile::decodeName(run.options.watchFile.c_str()));
  }
  return std::nullopt;
}

void StopOnRequestToEnd(FormRun& run) {
  TForm1& form = run.form;
  OnTerminationRequest(form, [&form] { form.StopAndQuit(); });
  QObject::connect(&run.application, &QGuiApplication::commitDataRequest, &form,
                   [&form](QSessionManager&) {
                     // The session goes on when this returns: the ticks send the stop
                     // meanwhile, and the end of the stop ends this loop too.
                     form.StopAndQuit();
                     QEventLoop().exec();
                   });
}

}  // namespace vfd
