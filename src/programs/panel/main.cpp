// The program entry: the application, the main window, the message loop. Exits with 0
// whatever the window and the loop do; only a bad command line, a missing display, a run
// record that cannot be created or a broker's credentials that cannot be read end it
// otherwise. --list-ports and --scan print and exit; --run runs a test sequence without a
// window and exits with its verdict; --headless polls without a window and commands nothing.
// A signal or the end of the session stops the drives this run started before the program
// ends; the run record says whether the stop went out.

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QSessionManager>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "programs/common/command_line.h"
#include "programs/common/headless_journal.h"
#include "programs/common/locale_separator.h"
#include "programs/common/program_output.h"
#include "programs/common/program_texts.h"
#include "programs/common/simulated_drive.h"
#include "programs/common/termination_request.h"
#include "programs/panel/broker_field.h"
#include "programs/panel/offscreen_platform.h"
#include "programs/panel/port_finding.h"
#include "programs/panel/port_message_box.h"
#include "programs/panel/record_message.h"
#include "programs/panel/sequence_run.h"
#include "programs/panel/toolkit_texts.h"
#include "programs/sim/drive_type.h"
#include "services/record/run_record.h"
#include "ui/trend/trend_window.h"
#include "ui/widgets/qt_text.h"
#include "ui/window/remembered_port.h"
#include "ui/window/sequence_file.h"
#include "ui/window/sequence_window.h"
#include "ui/window/tform1.h"
#include "ui/window/watch_window.h"
#include "ui/window/window_icon.h"

namespace {

// The application's error message box: the message, ending with a full stop.
void ShowException(std::string_view message) {
  QString text = vfd::QtText(message);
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
  const std::string reason = vfd::ProgramTextWith(
      "cannot open a window: no display answers (DISPLAY=%1)", display != nullptr ? display : "");
  vfd::WriteErrorLine(reason);
  std::_Exit(EXIT_FAILURE);
}

void ReleaseStartupMessages() {
  qInstallMessageHandler(previousHandler);
  for (const auto& [type, message] : heldMessages) {
    previousHandler(type, QMessageLogContext(), message);
  }
  heldMessages.clear();
}

}  // namespace

int main(int argc, char** argv) {
  vfd::GuardStandardStreams();
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const vfd::CommandLine command = vfd::ParseCommandLine(arguments);
  switch (command.outcome) {
    case vfd::CommandLine::Outcome::kShow:
      vfd::WriteOutput(command.text);
      return 0;
    case vfd::CommandLine::Outcome::kBadArgument:
      vfd::WriteError(std::string(vfd::kProgramName) + ": " + command.text);
      return 2;
    case vfd::CommandLine::Outcome::kRun:
      break;
  }
  if (command.options.listPorts) return vfd::ListPortsCommand();
  // --port wins; without it, the port last chosen in the window, else COM1.
  const std::string port = vfd::PortToOpen(
      command.options.portGiven ? std::optional(command.options.portName) : std::nullopt,
      command.options.portName);
  if (command.options.scan) return vfd::ScanCommand(port);
  const bool headless = command.options.headless;
  if (headless) vfd::SelectOffscreenPlatform();
  // --run: the sequence is read before anything opens, and no window is shown.
  std::optional<vfd::UnattendedRun> unattended;
  if (!command.options.runFile.empty()) {
    auto file = vfd::ReadSequenceFile(QFile::decodeName(command.options.runFile.c_str()));
    if (!file) {
      vfd::WriteErrorLine(file.Reason());
      return vfd::kRunNotRun;
    }
    unattended = vfd::UnattendedRun{std::move(*file), command.options.reportDir,
                                    command.options.operatorName, command.options.driveSerial};
    if (!command.platform) vfd::SelectOffscreenPlatform();
  }
  const std::string noDisplay = vfd::NoDisplayReason(
      command.platform ? command.platform->c_str() : std::getenv("QT_QPA_PLATFORM"),
      command.display ? command.display->c_str() : std::getenv("DISPLAY"),
      std::getenv("WAYLAND_DISPLAY"));
  if (!noDisplay.empty()) {
    vfd::WriteErrorLine(noDisplay);
    return EXIT_FAILURE;
  }

  // The record exists before the first tick, or the program does not start. What it has to
  // say waits for the window.
  std::unique_ptr<vfd::RunRecord> record;
  if (!command.options.logPath.empty()) {
    auto created = vfd::RunRecord::Create(
        command.options.logPath, vfd::RecordLimits{.fileBytes = command.options.logMaxBytes});
    if (!created) {
      vfd::WriteErrorLine(created.Reason());
      return EXIT_FAILURE;
    }
    record = std::move(*created);
  }

  previousHandler = qInstallMessageHandler(StartupMessage);
  PanelApplication application(argc, argv);
  ReleaseStartupMessages();
  vfd::InstallHungarianToolkitTexts(application);
  QApplication::setApplicationName(vfd::QtText(vfd::kProgramName));
  QApplication::setWindowIcon(vfd::WindowIcon());

  auto publisher = vfd::StartPublisher(command.options);
  if (!publisher) {
    vfd::WriteErrorLine(publisher.Reason());
    if (!headless && !unattended) ShowException(publisher.Reason());
    return unattended ? vfd::kRunNotRun : EXIT_FAILURE;
  }

  std::string portName = port;
  std::unique_ptr<vfd::SimulatedDrive> simulated;
  const auto simulatedType = vfd::sim::DriveTypeFromName(command.options.simulate);
  if (!command.options.simulate.empty()) {
    auto started = vfd::SimulatedDrive::Start(*simulatedType);
    if (!started) {
      vfd::WriteErrorLine(vfd::ProgramTextWith("no simulated drive: %1", started.Reason()));
      return unattended ? vfd::kRunNotRun : EXIT_FAILURE;
    }
    simulated = std::move(*started);
    portName = simulated->Path();
  }

  int exitCode = 0;
  try {
    const std::string separator = vfd::LocaleDecimalSeparator();
    vfd::FormOptions formOptions{portName, separator};
    formOptions.latency = command.options.latency;
    formOptions.watchedOnly = headless;
    vfd::TForm1 Form1(std::move(formOptions),
                      unattended ? vfd::PortMessageHook([](const vfd::OpenFailure& failure) {
                        vfd::PortNotOpened(failure.device + ": " + std::string(failure.text));
                      })
                      : headless ? vfd::PortMessageHook(vfd::PrintPortMessage)
                                 : vfd::PortMessageHook(vfd::ShowPortMessage));
    // The type selector shows the simulated drive's type, as the user would pick it.
    if (simulated) Form1.Logic().SelectDriveType(*simulatedType);
    vfd::TrendWindow* trend = vfd::AttachTrend(
        *Form1.Label2, separator, std::bind_front(&vfd::MainForm::AddTickObserver, &Form1.Logic()));
    trend->SetPortName([&Form1] { return Form1.Logic().Cycle().Options().portName; });
    vfd::WatchWindow* watch = vfd::AttachWatch(*Form1.Label2, Form1.Logic().Watched(), separator);
    for (const vfd::WatchEntry& entry : command.options.watchEntries) {
      Form1.Logic().Watched().Add(entry);
    }
    // A file that cannot be read says so in the table, which opens all the same; unattended,
    // it ends the program, as nobody reads the table.
    if (!command.options.watchFile.empty()) {
      if (!headless) {
        watch->Load(QFile::decodeName(command.options.watchFile.c_str()));
      } else if (!vfd::AddWatchFile(Form1.Logic().Watched(), command.options.watchFile)) {
        return EXIT_FAILURE;
      }
    }
    if (headless && Form1.Logic().Watched().Empty()) {
      vfd::WriteErrorLine(
          vfd::ProgramTextUtf8("--headless needs --watch: the file names no value to poll"));
      return 2;
    }
    std::optional<vfd::RecordStatus> recordStatus;
    if (record) {
      recordStatus.emplace(*Form1.statusPanels.back());
      Form1.Logic().AddTickObserver([&](const vfd::TickReport& r) {
        vfd::NoteLostOutput(*record);
        record->Write(r);
        recordStatus->Show(record->TakeMessages());
      });
    }
    if (*publisher) {
      vfd::TieBroker(std::bind_front(&vfd::MainForm::AddTickObserver, &Form1.Logic()), **publisher,
                     record.get(),
                     headless || unattended ? vfd::BrokerShown()
                                            : vfd::BrokerStatusField(*Form1.statusPanels.back()));
    }
    if (headless) Form1.Logic().AddTickObserver(vfd::JournalObserver());
    if (unattended) {
      exitCode = vfd::RunUnattended(Form1, *unattended);
    } else {
      // A signal and the end of the session stop the drive unasked, then end the program.
      vfd::OnTerminationRequest(Form1, [&Form1] { Form1.StopAndQuit(); });
      QObject::connect(&application, &QGuiApplication::commitDataRequest, &Form1,
                       [&Form1](QSessionManager&) {
                         // The session goes on when this returns: the ticks send the stop
                         // meanwhile, and the end of the stop ends this loop too.
                         Form1.StopAndQuit();
                         QEventLoop().exec();
                       });
      if (!headless) {
        Form1.show();
        if (command.options.trend) trend->Open();
        if (command.options.watch) watch->Open();
        vfd::SequenceWindow* test = AttachSequence(Form1, separator);
        test->SetOperator(vfd::QtText(command.options.operatorName));
        test->SetSerial(vfd::QtText(command.options.driveSerial));
        // A sequence that cannot be read says so in the test window, which opens all the same.
        if (!command.options.sequenceFile.empty()) {
          test->Load(QFile::decodeName(command.options.sequenceFile.c_str()));
          test->Open();
        }
      }
      QApplication::exec();
    }
    // Whether the stop went out before the end, or why not.
    if (const auto note = Form1.Logic().Stop().ExitNote()) {
      if (record) record->Note(std::string(*note));
      if (headless) vfd::JournalLine(*note);
    }
  } catch (const std::exception& error) {
    ShowException(error.what());
  } catch (...) {
    ShowException({});
  }
  // The broker's backlog, for a moment, and "offline" on its status topic.
  if (*publisher) (*publisher)->Close(vfd::kPublisherCloseLimit);
  // The record's last lines, and what went wrong with them, before the program ends.
  if (record) {
    vfd::NoteLostOutput(*record);
    record->Close();
    vfd::PrintRecordMessages(record->TakeMessages());
  }
  return exitCode;
}
