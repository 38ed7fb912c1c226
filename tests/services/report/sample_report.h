/*
 * Inline builders return fresh RunReport values that tests then change field by field. SampleRun
 * gives a fixed four-step failed run with two 41-point series, LongRun replaces its steps with any
 * number of passed ones, and kHostileText supplies text for the escaping checks. The HTML and PDF
 * tests compare against these exact header strings, step times and totals, so changing them means
 * changing those expectations.
 */
#pragma once
// Runs to report on, and the report's tests' shared helpers.

#include <QApplication>
#include <cmath>
#include <string>

#include "services/report/run_report.h"
#include "ui/window/qt_test_app.h"

namespace vfd::testing {

// Mixes markup, quotes, an ampersand, accented letters, a CDATA end and a comment, so a single
// string exercises every escape.
inline constexpr std::string_view kHostileText =
    "<script>alert(\"x\")</script> & 'Árvíztűrő tükörfúrógép' ]]> <!-- -->";

// A run of three steps that failed on its second check, followed by two values.
inline RunReport SampleRun() {
  RunReport report;
  report.header = {"2026-12-15 22:50:01 +01:00",
                   "Kovács Éva",
                   "szerviz-lap-07",
                   "/dev/ttyUSB0",
                   3,
                   "NBE/NBK/NBT",
                   "SN-0042",
                   "probaindulas.seq",
                   std::string(64, 'a'),
                   "futas.csv"};
  // Each step gives its start and then its duration: 0.25 + 2.5 + 1.0 takes step 6 to end at 3.75
  // s, the run's total, while the step that did not run has zeros.
  report.steps = {
      {4, "kapcsol Start be", 0, StepResult::kDone, 0.0, 0.25, "", ""},
      {5, "ellenőriz Frekvencia 24..26 Hz", 0, StepResult::kPassed, 0.25, 2.5, "24,9 Hz", ""},
      {6, "ellenőriz Áram 0..5 A", 2, StepResult::kFailed, 2.75, 1.0, "7,3 A",
       "A mért érték a tartományon kívül esik."},
      {8, "kapcsol Start ki", 0, StepResult::kNotRun, 0, 0, "", ""},
  };
  ReportSeries frequency{"3: Kimenő frekvencia", "Hz", {}};
  ReportSeries current{"3: Kimenő áram", "A", {}};
  // There are 41 points from 0 to 4 s in 0.1 s steps; the frequency rises toward 25 Hz and the
  // current grows linearly to 7.3 A at 4 s.
  for (int i = 0; i <= 40; ++i) {
    const double seconds = i * 0.1;
    frequency.points.push_back({seconds, 25 * (1 - std::exp(-seconds))});
    current.points.push_back({seconds, 7.3 * seconds / 4});
  }
  report.series = {frequency, current};
  report.verdict = RunVerdict::kFailed;
  report.endReason = "A 6. sor ellenőrzése nem teljesült.";
  report.totalSeconds = 3.75;
  return report;
}

// A run of `steps` passed checks, a second each.
inline RunReport LongRun(int steps) {
  RunReport report = SampleRun();
  report.steps.clear();
  for (int i = 0; i < steps; ++i) {
    report.steps.push_back({i + 1, "ellenőriz Frekvencia 24..26 Hz", 0, StepResult::kPassed,
                            static_cast<double>(i), 1.0, "25,0 Hz", ""});
  }
  report.verdict = RunVerdict::kPassed;
  // At one second per step, the total equals the step count.
  report.totalSeconds = steps;
  return report;
}

}  // namespace vfd::testing
