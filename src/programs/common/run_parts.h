#pragma once
// What every mode that polls a drive shares, the window's and the unattended ones: the
// command line's answer when it asks for no run, the run record opened before the first
// tick, its tick observer, and the record's and the broker's last words at the end.
//
//   const CommandLine command = ParseCommandLine(arguments);
//   if (command.outcome != CommandLine::Outcome::kRun) return AnswerCommandLine(command);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/result.h"
#include "core/link/tick_report.h"
#include "programs/common/command_line.h"
#include "programs/common/program_options.h"

namespace vfd {

class MqttPublisher;
class RunRecord;

// --help and --version on standard output, exit code 0; a bad argument on standard error,
// exit code 2.
int AnswerCommandLine(const CommandLine& command);

// The record of --log, created; none without --log; the reason when it cannot be created.
Result<std::unique_ptr<RunRecord>> OpenRunRecord(const ProgramOptions& options);

// Writes each tick into `record`, with what it lost of the program's output, and hands what
// the record has to say to `told` (PrintRecordMessages, or the window's field).
TickObserver RecordObserver(RunRecord& record,
                            std::function<void(const std::vector<std::string>&)> told);

// The broker's backlog, for a moment, and "offline" on its status topic; the record's last
// lines, and what went wrong with them, on standard error. Either may be null.
void CloseRun(MqttPublisher* publisher, RunRecord* record);

}  // namespace vfd
