#pragma once
// The report's header for a run on this panel: now, this machine, the port, the selected
// drive, the sequence file. The run record's name is the caller's to give.

#include <string>

#include "engine/panel/panel_engine.h"
#include "services/report/run_report.h"
#include "ui/window/sequence_file.h"

namespace vfd {

ReportHeader MakeReportHeader(const PanelEngine& engine, const SequenceFile& file,
                              std::string operatorName, std::string driveSerial);

}  // namespace vfd
