// The gateway's entry: the options --headless takes, the checks made before anything opens,
// the run record and the broker, then the poll on a core event loop with no window and no
// platform plugin. It commands no drive; a signal ends it, and it says on the journal
// whether the stop went out.

#include <QCoreApplication>
#include <string>
#include <string_view>
#include <vector>

#include "programs/common/broker_link.h"
#include "programs/common/command_line.h"
#include "programs/common/program_output.h"
#include "programs/common/run_parts.h"
#include "services/record/run_record.h"
#include "ui/widgets/qt_text.h"

int main(int argc, char** argv) {
  vfd::GuardStandardStreams();
  // Always the unattended run: its options are checked as --headless has them.
  std::vector<std::string_view> arguments{"--headless"};
  arguments.insert(arguments.end(), argv + (argc > 0 ? 1 : 0), argv + argc);
  const vfd::CommandLine command = vfd::ParseCommandLine(arguments);
  if (command.outcome != vfd::CommandLine::Outcome::kRun) return vfd::AnswerCommandLine(command);

  auto record = vfd::OpenRunRecord(command.options);
  if (!record) {
    vfd::WriteErrorLine(record.Reason());
    return EXIT_FAILURE;
  }
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(vfd::QtText(vfd::kProgramName));
  auto publisher = vfd::StartPublisher(command.options);
  if (!publisher) {
    vfd::WriteErrorLine(publisher.Reason());
    return EXIT_FAILURE;
  }

  // The engine's place: built from command.options with the watched values only and
  // PrintPortMessage for a port that does not open; the watch file added (AddWatchFile) and
  // exit code 2 when it names nothing; RecordObserver, TieBroker and JournalObserver on its
  // ticks; OnTerminationRequest(application, its stop and quit); QCoreApplication::exec();
  // then its exit note into the record and the journal.
  vfd::WriteErrorLine(
      "a lekérdezés ebben a programban még nem indul; addig: drive-panel --headless");
  const int exitCode = 2;

  vfd::CloseRun(publisher->get(), record->get());
  return exitCode;
}
