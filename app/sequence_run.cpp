/*
 * Runs a sequence file without an operator. It loads the file, opens a run record in the report
 * folder when one is given, and starts the runner on the first tick. Each step is printed as it
 * ends. At the end the drive is stopped, the verdict is printed, the report is written and the
 * event loop is left with a code for passed, failed or not run. The tick observer, the runner's
 * callbacks and the termination handler share the local flags and the exit code by reference, so
 * all of them must act inside this function's exec.
 */
#include "app/sequence_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "app/program_output.h"
#include "app/termination_request.h"
#include "panel/run_commands.h"
#include "panel/window/report_header.h"
#include "record/run_record.h"
#include "report/report_files.h"
#include "report/report_html.h"
#include "report/report_texts.h"
#include "sequence/sequence_runner.h"

namespace vfd {
namespace {

void PrintError(const std::string& text) {
  WriteErrorLine(text);
}

// "  5. sor  ellenőriz frekvencia 24..26 Hz: megfelelt, 2,0 s, min 24,8 Hz, max 25,1 Hz"
void PrintStep(const ReportStep& step) {
  std::string line = "  " + std::to_string(step.line) + ". sor  " + step.text;
  // A nonzero pass number is shown in brackets after the step's text.
  if (step.pass > 0) line += " (" + std::to_string(step.pass) + std::string(kPassSuffix) + ")";
  line += ": " + std::string(StepResultText(step.result)) + ", " +
          SecondsText(step.tookSeconds).toStdString();
  if (!step.measured.empty()) line += ", " + step.measured;
  if (!step.remark.empty()) line += " – " + step.remark;
  WriteOutput(line + "\n");
}

}  // namespace

void PortNotOpened(const std::string& reason) {
  PrintError(reason);
  // Leaves the event loop with the not-run code; the reason goes to standard error first.
  QCoreApplication::exit(kRunNotRun);
}

int RunUnattended(TForm1& form, const UnattendedRun& run) {
  MainForm& logic = form.Logic();
  SequenceRunner runner(logic, ",");
  if (std::string fault = runner.Load(run.file.sequence, run.file.text); !fault.empty()) {
    PrintError(run.file.name + ": " + fault);
    return kRunNotRun;
  }

  std::unique_ptr<RunRecord> record;
  const std::filesystem::path folder(run.reportDir);
  if (!run.reportDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    auto created = RunRecord::Create((folder / kReportRecordFileName).string(), RecordLimits{});
    if (!created) {
      PrintError(created.Reason());
      return kRunNotRun;
    }
    record = std::move(*created);
  }
  ReportHeader header;

  // The run starts with the tick after the one that opened the port and set up the form.
  bool started = false;
  logic.AddTickObserver([&](const TickReport& report) {
    // Every tick is recorded, the first one included, before the runner sees it.
    if (record) {
      NoteLostOutput(*record);
      record->Write(report);
    }
    if (started) {
      runner.AfterTick(report);
      return;
    }
    started = true;
    // Built on the first tick, so the header reflects the form after the port was opened and the
    // form set up.
    header = MakeReportHeader(logic, run.file, run.operatorName, run.driveSerial);
    // A failed start leaves the loop with not-run without going through finish, so the function
    // then returns exec's code.
    if (std::string fault = runner.Start(); !fault.empty()) {
      PrintError(run.file.name + ": " + fault);
      QCoreApplication::exit(kRunNotRun);
    }
  });
  runner.OnStep([&](std::size_t index) {
    const ReportStep& step = runner.Steps()[index];
    // Steps that were not run are not printed.
    if (step.result != StepResult::kNotRun) PrintStep(step);
  });

  int exitCode = kRunNotRun;
  bool finished = false;
  const auto finish = [&] {
    // finish can be reached from the stop's callback, from the time limit and from a termination
    // request; the flag lets only the first of these act.
    if (finished) return;
    finished = true;
    const RunReport report = runner.Report(header);
    WriteOutput(std::string(VerdictText(report.verdict)) + ": " + report.endReason + "\n");
    if (record) {
      NoteLostOutput(*record);
      record->Close();
      const auto written = WriteReport(folder, report);
      if (written) {
        WriteOutput(written->html.string() + "\n" + written->pdf.string() + "\n");
      } else {
        PrintError(written.Reason());
      }
    }
    // Only a passed verdict gives kRunPassed; every other verdict gives kRunFailed.
    exitCode = report.verdict == RunVerdict::kPassed ? kRunPassed : kRunFailed;
    QCoreApplication::exit(exitCode);
  };
  // Whatever ended the run, the drive is left standing: the stop goes out before the exit,
  // bounded as the window's own.
  runner.OnEnd([&] {
    // With no run commanded and no off pending there is nothing to stop, so finish runs on the
    // next pass of the loop.
    if (!logic.Stop().RunCommanded() && !logic.Stop().OffPending()) {
      QTimer::singleShot(0, &form, finish);
      return;
    }
    logic.Stop().StopForExit([&] { QTimer::singleShot(0, &form, finish); });
    // Whichever comes first, the stop's completion or kExitStopLimit, runs finish; the later one
    // finds the flag set and does nothing.
    QTimer::singleShot(kExitStopLimit, &form, finish);
  });
  OnTerminationRequest(form, [&] {
    // A running sequence is aborted with the request as its reason; if none is running and the
    // report is not yet written, finish runs now.
    if (runner.Running()) {
      runner.Abort("A program leállítását kérték.");
    } else if (!finished) {
      finish();
    }
  });

  WriteOutput(run.file.name + ": " + std::to_string(runner.Steps().size()) + " lépés\n");
  const int code = QCoreApplication::exec();
  // When the loop ended another way, such as PortNotOpened or a failed start, exec's own code is
  // returned.
  return finished ? exitCode : code;
}

}  // namespace vfd
