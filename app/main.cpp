// The program entry: the application, the main window, the message loop. Exits with 0
// whatever the window and the loop do; only a bad command line or a missing display end
// it otherwise.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/locale_separator.h"
#include "app/port_message.h"
#include "app/simulated_drive.h"
#include "app/toolkit_texts.h"
#include "panel/window/program_options.h"
#include "panel/window/tform1.h"
#include "panel/window/window_icon.h"
#include "sim/drive_type.h"

namespace {

constexpr std::string_view kProgram = "drive-panel";

// The application's error message box: the message, ending with a full stop.
void ShowException(std::string_view message) {
  QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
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
  std::fprintf(stderr, "%s: cannot open a window: no display answers (DISPLAY=%s)\n",
               kProgram.data(), display != nullptr ? display : "");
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
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const vfd::ParsedArguments parsed = vfd::ParseArguments(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", kProgram.data(), parsed.error.c_str(),
                 vfd::Usage(kProgram).c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(vfd::Usage(kProgram).c_str(), stdout);
    return 0;
  }
  const std::string noDisplay = vfd::NoDisplayReason(
      std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!noDisplay.empty()) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), noDisplay.c_str());
    return EXIT_FAILURE;
  }

  previousHandler = qInstallMessageHandler(StartupMessage);
  PanelApplication application(argc, argv);
  ReleaseStartupMessages();
  vfd::InstallHungarianToolkitTexts(application);
  QApplication::setApplicationName(QString::fromUtf8(kProgram.data()));
  QApplication::setWindowIcon(vfd::WindowIcon());

  std::string portName = parsed.options.portName;
  std::unique_ptr<vfd::SimulatedDrive> simulated;
  if (!parsed.options.simulate.empty()) {
    auto started =
        vfd::SimulatedDrive::Start(*vfd::sim::DriveTypeFromName(parsed.options.simulate));
    if (!started) {
      std::fprintf(stderr, "%s: no simulated drive: %s\n", kProgram.data(),
                   started.Reason().c_str());
      return EXIT_FAILURE;
    }
    simulated = std::move(*started);
    portName = simulated->Path();
  }

  try {
    vfd::TForm1 Form1(vfd::FormOptions{portName, vfd::LocaleDecimalSeparator()},
                      vfd::ShowPortMessage);
    Form1.show();
    QApplication::exec();
  } catch (const std::exception& error) {
    ShowException(error.what());
  } catch (...) {
    ShowException({});
  }
  return 0;
}
