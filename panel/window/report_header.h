#pragma once
// The report's header for a run on this panel: now, this machine, the port, the selected
// drive, the sequence file.

#include <string>

#include "panel/main_form.h"
#include "panel/window/sequence_file.h"
#include "report/run_report.h"

namespace vfd {

// The run record's file name beside the report.
inline constexpr std::string_view kReportRecordFileName = "futas.csv";

ReportHeader MakeReportHeader(const MainForm& form, const SequenceFile& file,
                              std::string operatorName, std::string driveSerial);

}  // namespace vfd
