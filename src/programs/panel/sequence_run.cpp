#include "programs/panel/sequence_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/panel/run_commands.h"
#include "programs/common/program_output.h"
#include "programs/common/termination_request.h"
#include "programs/panel/record_message.h"
#include "services/record/run_record.h"
#include "services/report/report_files.h"
#include "services/report/report_html.h"
#include "services/report/report_texts.h"
#include "services/sequence/sequence_runner.h"
#include "ui/window/report_header.h"

namespace vfd {
namespace {

void PrintError(const std::string& text) {
  WriteErrorLine(text);
}

// "  5. sor  ellenőriz frekvencia 24..26 Hz: megfelelt, 2,0 s, min 24,8 Hz, max 25,1 Hz"
void PrintStep(const ReportStep& step) {
  std::string line = "  " + std::to_string(step.line) + ". sor  " + step.text;
  if (step.pass > 0) line += " (" + std::to_string(step.pass) + std::string(kPassSuffix) + ")";
  line += ": " + std::string(StepResultText(step.result)) + ", " +
          SecondsText(step.tookSeconds).toStdString();
  if (!step.measured.empty()) line += ", " + step.measured;
  if (!step.remark.empty()) line += " – " + step.remark;
  WriteOutput(line + "\n");
}

// The record closed and the report written; false, and why on standard error, when a file of
// the run's is missing or the record could not take every line.
bool ReportWritten(RunRecord& record, const ReportFiles& files, const RunReport& report) {
  NoteLostOutput(record);
  record.Close();
  PrintRecordMessages(record.TakeMessages());
  const RecordCounts counts = record.Counts();
  const auto written = WriteReport(files, report);
  if (!written) {
    PrintError(written.Reason());
    return false;
  }
  WriteOutput(written->html.string() + "\n" + written->pdf.string() + "\n");
  return counts.failed == 0 && counts.dropped == 0;
}

}  // namespace

void PortNotOpened(const std::string& reason) {
  PrintError(reason);
  QCoreApplication::exit(kRunNotRun);
}

int RunUnattended(PanelEngine& engine, EngineLoop& loop, const UnattendedRun& run) {
  SequenceRunner runner(engine, ",");
  if (std::string fault = runner.Load(run.file.sequence, run.file.text); !fault.empty()) {
    PrintError(run.file.name + ": " + fault);
    return kRunNotRun;
  }

  // The report's names are taken before the first frame: a run never ends unable to keep them.
  std::unique_ptr<RunRecord> record;
  std::optional<ReportFiles> files;
  if (!run.reportDir.empty()) {
    auto named = ReportFilesIn(run.reportDir);
    if (!named) {
      PrintError(named.Reason());
      return kRunNotRun;
    }
    files = *named;
    auto created = RunRecord::Create(files->record.string(), RecordLimits{});
    if (!created) {
      PrintError(created.Reason());
      return kRunNotRun;
    }
    record = std::move(*created);
  }
  ReportHeader header;

  // The run starts with the tick after the one that opened the port and set up the form.
  bool started = false;
  engine.Cycle().AddTickObserver([&](const TickReport& report) {
    if (record) {
      NoteLostOutput(*record);
      record->Write(report);
    }
    if (started) {
      runner.AfterTick(report);
      return;
    }
    started = true;
    header = MakeReportHeader(engine, run.file, run.operatorName, run.driveSerial);
    if (files) header.recordFile = files->record.filename().string();
    if (std::string fault = runner.Start(); !fault.empty()) {
      PrintError(run.file.name + ": " + fault);
      QCoreApplication::exit(kRunNotRun);
    }
  });
  runner.OnStep([&](std::size_t index) {
    const ReportStep& step = runner.Steps()[index];
    if (step.result != StepResult::kNotRun) PrintStep(step);
  });

  int exitCode = kRunNotRun;
  bool finished = false;
  const auto finish = [&] {
    if (finished) return;
    finished = true;
    const RunReport report = runner.Report(header);
    WriteOutput(std::string(VerdictText(report.verdict)) + ": " + report.endReason + "\n");
    exitCode = report.verdict == RunVerdict::kPassed ? kRunPassed : kRunFailed;
    // The report's record says, as --log's does, whether the stop went out before the end.
    if (const auto note = engine.Stop().ExitNote(); record && note)
      record->Note(std::string(*note));
    if (record && !ReportWritten(*record, *files, report)) exitCode = kRunReportMissing;
    QCoreApplication::exit(exitCode);
  };
  // Whatever ended the run, the drive is left standing: the stop goes out before the exit,
  // bounded as the window's own.
  // A run that started nothing sends only its offs still owed, and ends at once without any.
  // The single shots' context: none fires once the run is over.
  QObject context;
  runner.OnEnd([&] {
    engine.Stop().StopForExit([&] { QTimer::singleShot(0, &context, finish); });
    QTimer::singleShot(kExitStopLimit, &context, finish);
  });
  OnTerminationRequest(context, [&] {
    if (runner.Running()) {
      runner.Abort("A program leállítását kérték.");
    } else if (!finished && !engine.Stop().Stopping()) {
      // A signal during the stop on the way out leaves it to end, within its bound.
      finish();
    }
  });

  WriteOutput(run.file.name + ": " + std::to_string(runner.Steps().size()) + " lépés\n");
  loop.Start();
  const int code = QCoreApplication::exec();
  return finished ? exitCode : code;
}

}  // namespace vfd
