#pragma once
// The run's report written out: the HTML page and the PDF side by side in one folder. The run
// record, named in the report's header, is the caller's to write beside them.

#include <filesystem>

#include "common/result.h"
#include "report/run_report.h"

namespace vfd {

struct ReportFiles {
  std::filesystem::path html;
  std::filesystem::path pdf;
};

// Makes the folder when missing and writes both files, replacing earlier ones; the reason in
// words when the folder or a file cannot be written. Draws with the toolkit's widgets: needs
// a QApplication, and runs on its thread.
Result<ReportFiles> WriteReport(const std::filesystem::path& folder, const RunReport& report);

}  // namespace vfd
