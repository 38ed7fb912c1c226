/*
 * Shared steps of a polling run: answering a command line that asks for no run, opening the
 * optional run record, writing each tick into it, and closing publisher and record at the end. The
 * record's messages are taken after each write and after the close, so whatever it has to say
 * reaches the caller.
 */
#include "programs/common/run_parts.h"

#include "programs/common/program_output.h"
#include "services/mqtt/publisher.h"
#include "services/record/run_record.h"

namespace vfd {

int AnswerCommandLine(const CommandLine& command) {
  if (command.outcome == CommandLine::Outcome::kShow) {
    WriteOutput(command.text);
    return 0;
  }
  WriteError(std::string(kProgramName) + ": " + command.text);
  return 2;
}

Result<std::unique_ptr<RunRecord>> OpenRunRecord(const ProgramOptions& options) {
  // An empty --log path is not an error: the result holds a null record.
  if (options.logPath.empty()) return std::unique_ptr<RunRecord>();
  auto created = RunRecord::Create(options.logPath, RecordLimits{.fileBytes = options.logMaxBytes});
  if (!created) return Failure{created.Reason()};
  return std::move(*created);
}

TickObserver RecordObserver(RunRecord& record,
                            std::function<void(const std::vector<std::string>&)> told) {
  // The record is captured by reference, so it must outlive every call of this observer.
  return [&record, told = std::move(told)](const TickReport& report) {
    NoteLostOutput(record);
    record.Write(report);
    told(record.TakeMessages());
  };
}

void CloseRun(MqttPublisher* publisher, RunRecord* record) {
  if (publisher != nullptr) publisher->Close(kPublisherCloseLimit);
  if (record != nullptr) {
    NoteLostOutput(*record);
    record->Close();
    PrintRecordMessages(record->TakeMessages());
  }
}

}  // namespace vfd
