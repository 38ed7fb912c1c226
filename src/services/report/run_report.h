#pragma once
// What a sequence run leaves for its report: who ran what where, every step with its result,
// the values followed over the run, and the verdict. Filled by the runner and the program,
// written out as HTML and PDF by the report's writers.

#include <cstdint>
#include <string>
#include <vector>

namespace vfd {

struct ReportHeader {
  std::string startedAt;  // local date and time with its offset: "2026-12-15 22:50:01 +01:00"
  std::string operatorName;
  std::string machine;  // the host's name
  std::string port;     // as the panel shows it
  std::uint8_t driveAddress = 0;
  std::string driveType;        // "NBE/NBK/NBT" or "RZA"
  std::string driveSerial;      // empty when not given
  std::string sequenceFile;     // its name as given
  std::string sequenceSha256;   // 64 lower-case hex digits
  std::string recordFile = {};  // the run record's name beside the report; none when empty
};

enum class StepResult {
  kPassed,   // a check or wait-until that held
  kFailed,   // one that did not: the run ended there
  kDone,     // a step without a check (switch, setpoint, value, wait, note, repeat)
  kAborted,  // the step that ran when the run was aborted
  kNotRun,   // after the run ended
};

struct ReportStep {
  int line = 0;      // in the sequence file, from 1
  std::string text;  // the step as the report names it: "ellenőriz Frekvencia 24..26 Hz"
  int pass = 0;      // 1.. within a repeat; 0 outside one
  StepResult result = StepResult::kNotRun;
  double startSeconds = 0;  // since the run began
  double tookSeconds = 0;
  std::string measured = {};  // "24,9 Hz", or "min 24,8 Hz, max 25,1 Hz" over a span
  std::string remark = {};    // why it failed, the note's text, ...
};

// A followed value over the run: the drive's address and the parameter's name in its name.
struct ReportSeries {
  std::string name;  // "1: Kimenő frekvencia"
  std::string unit;  // "Hz"; empty for none
  struct Point {
    double seconds;
    double value;
  };
  std::vector<Point> points;
};

enum class RunVerdict {
  kPassed,       // every check held
  kFailed,       // a check did not
  kAborted,      // by the operator, a lost port, a fault of the drive, the program closing
  kCouldNotRun,  // the sequence did not start
};

struct RunReport {
  ReportHeader header;
  std::vector<ReportStep> steps;
  std::vector<ReportSeries> series;
  RunVerdict verdict = RunVerdict::kCouldNotRun;
  std::string endReason;  // how the run ended, in a sentence: "Minden ellenőrzés teljesült."
  double totalSeconds = 0;
};

}  // namespace vfd
