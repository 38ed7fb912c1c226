#pragma once
// The run's report as an A4 PDF: the same page as the HTML, laid out by the toolkit's rich
// text and written by its own PDF writer, page numbers at the foot of each page.

#include <QByteArray>

#include "services/report/run_report.h"

namespace vfd {

// The PDF's bytes, the picture given as PNG; empty when the toolkit could not make it.
// Needs a QGuiApplication.
QByteArray ReportPdf(const RunReport& report, const QByteArray& png);

}  // namespace vfd
