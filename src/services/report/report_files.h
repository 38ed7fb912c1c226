#pragma once
// The run's report written out: the HTML page, the PDF and the run record side by side in one
// folder, each run's under names of its own. The record is the caller's to write.

#include <filesystem>

#include "core/base/result.h"
#include "services/report/run_report.h"

namespace vfd {

struct ReportFiles {
  std::filesystem::path html;
  std::filesystem::path pdf;
  std::filesystem::path record;
};

// Makes the folder when missing and names a run's files in it, before the run, so that no run
// overwrites another's: the first run's are jelentes.html, jelentes.pdf and futas.csv, a later
// run's carry the first number none of whose files is there yet (jelentes-2.html,
// jelentes-2.pdf, futas-2.csv). The reason in words when the folder cannot be made, is not a
// folder or cannot be looked into.
Result<ReportFiles> ReportFilesIn(const std::filesystem::path& folder);

// Writes the HTML page and the PDF under their names. Each is written under a temporary name
// beside its own and renamed only once it is whole on the disk: a file that cannot be written
// (a full disk) leaves no file of its name, and the ones written before it stay. The reason
// in words when one cannot be written. Draws with the toolkit's widgets: needs a
// QApplication, and runs on its thread.
Result<ReportFiles> WriteReport(const ReportFiles& files, const RunReport& report);

// Both at once: the test window's save of a run that has ended.
Result<ReportFiles> WriteReport(const std::filesystem::path& folder, const RunReport& report);

}  // namespace vfd
