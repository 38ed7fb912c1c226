#include "services/report/report_files.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <string>
#include <system_error>

#include "core/base/file_error_text.h"
#include "services/report/report_html.h"
#include "services/report/report_pdf.h"
#include "services/report/report_picture.h"
#include "services/report/report_texts.h"

namespace vfd {

namespace {

namespace fs = std::filesystem;

std::string Named(std::string_view reason, const fs::path& path, std::string_view cause = {}) {
  std::string text = std::string(reason) + path.string();
  if (!cause.empty()) text.append(": ").append(cause);
  return text;
}

std::string Cause(const std::error_code& error) {
  return FileErrorText(error.default_error_condition().value());
}

// "jelentes.html" and 2: "jelentes-2.html"; the first run's names go without a number.
fs::path NumberedName(const fs::path& folder, std::string_view name, int number) {
  if (number == 1) return folder / name;
  const std::size_t dot = name.rfind('.');
  return folder / (std::string(name.substr(0, dot)) + "-" + std::to_string(number) +
                   std::string(name.substr(dot)));
}

// 0 when the whole of `bytes` is on the disk under `path`; else the system's error number,
// or -1 when the toolkit did not leave one. Nothing is left under `path` on a failure: the
// temporary file goes when `file` does, unless committed.
int WriteWhole(const fs::path& path, const QByteArray& bytes) {
  QSaveFile file(QFileInfo(path).filePath());
  // Unbuffered, every write reaches the system at once and the error number is its own.
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return errno != 0 ? errno : -1;
  errno = 0;
  if (file.write(bytes) != bytes.size()) return errno != 0 ? errno : -1;
  errno = 0;
  if (!file.commit()) return errno != 0 ? errno : -1;
  return 0;
}

std::string NotWritten(const fs::path& path, int error) {
  return Named(kFileNotWritten, path, error > 0 ? FileErrorText(error) : std::string());
}

}  // namespace

Result<ReportFiles> ReportFilesIn(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  std::error_code looked;
  const fs::file_status status = fs::status(folder, looked);
  if (fs::exists(status) && !fs::is_directory(status)) {
    return Failure{Named(kFolderNotMade, folder, kNotAFolder)};
  }
  if (error) return Failure{Named(kFolderNotMade, folder, Cause(error))};
  for (int number = 1;; ++number) {
    const ReportFiles files{NumberedName(folder, kHtmlFileName, number),
                            NumberedName(folder, kPdfFileName, number),
                            NumberedName(folder, kRecordFileName, number)};
    bool taken = false;
    for (const fs::path& path : {files.html, files.pdf, files.record}) {
      const fs::file_status found = fs::symlink_status(path, error);
      if (error && found.type() != fs::file_type::not_found) {
        return Failure{Named(kFolderNotRead, folder, Cause(error))};
      }
      taken = taken || fs::exists(found);
    }
    if (!taken) return files;
  }
}

Result<ReportFiles> WriteReport(const ReportFiles& files, const RunReport& report) {
  const QByteArray png = TrendPicture(report);
  if (const int error = WriteWhole(files.html, SelfContainedHtml(report, png)); error != 0) {
    return Failure{NotWritten(files.html, error)};
  }
  const QByteArray pdf = ReportPdf(report, png);
  if (pdf.isEmpty()) return Failure{std::string(kPdfNotMade)};
  if (const int error = WriteWhole(files.pdf, pdf); error != 0) {
    return Failure{NotWritten(files.pdf, error)};
  }
  return files;
}

Result<ReportFiles> WriteReport(const fs::path& folder, const RunReport& report) {
  const Result<ReportFiles> files = ReportFilesIn(folder);
  if (!files) return files;
  return WriteReport(*files, report);
}

}  // namespace vfd
