/*
 * Writes the report's HTML and PDF into one folder: makes the folder, draws the trend picture once
 * for both, writes the HTML and then the PDF, and stops at the first failure with a reason in
 * words. An HTML written before a PDF failure stays on disk.
 */
#include "report/report_files.h"

#include <fstream>
#include <string>
#include <system_error>

#include "report/report_html.h"
#include "report/report_pdf.h"
#include "report/report_picture.h"
#include "report/report_texts.h"

namespace vfd {

namespace {

// The reason text is followed directly by the path, with nothing in between.
std::string Named(std::string_view reason, const std::filesystem::path& path) {
  return std::string(reason) + path.string();
}

bool WriteFile(const std::filesystem::path& path, const QByteArray& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.constData(), bytes.size());
  out.close();
  // Closing before the check makes a failed flush count; the stream's state covers opening,
  // writing and closing.
  return static_cast<bool>(out);
}

}  // namespace

Result<ReportFiles> WriteReport(const std::filesystem::path& folder, const RunReport& report) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // An error, or a path that exists but is not a folder, such as a file of that name, stops before
  // any file is written.
  if (error || !std::filesystem::is_directory(folder, error)) {
    return Failure{Named(kFolderNotMade, folder)};
  }
  const ReportFiles files{folder / kHtmlFileName, folder / kPdfFileName};
  const QByteArray png = TrendPicture(report);
  if (!WriteFile(files.html, SelfContainedHtml(report, png))) {
    return Failure{Named(kFileNotWritten, files.html)};
  }
  const QByteArray pdf = ReportPdf(report, png);
  // Empty PDF bytes mean the PDF could not be made; this reason names no path.
  if (pdf.isEmpty()) return Failure{std::string(kPdfNotMade)};
  if (!WriteFile(files.pdf, pdf)) return Failure{Named(kFileNotWritten, files.pdf)};
  return files;
}

}  // namespace vfd
