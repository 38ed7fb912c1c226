#pragma once
// The run's report as one HTML page that an XML parser reads too: header, verdict, the steps
// with their results, the picture of the followed values. Every text of the report is escaped;
// the page has no external parts but what the picture's source names.

#include <QByteArray>
#include <QString>

#include "services/report/run_report.h"

namespace vfd {

// Where the page's picture comes from and how wide it shows.
struct PictureRef {
  QString source;
  int width = 0;
};

// The page in UTF-8.
QByteArray ReportHtml(const RunReport& report, const PictureRef& picture);

// The page with the PNG picture inside it, as a data URI: one file that opens anywhere.
QByteArray SelfContainedHtml(const RunReport& report, const QByteArray& png);

// Seconds with one decimal and the decimal comma: "12,5 s".
QString SecondsText(double seconds);

}  // namespace vfd
