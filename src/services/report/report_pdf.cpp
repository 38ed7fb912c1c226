#include "services/report/report_pdf.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include "services/core_loop/qt_text.h"
#include "services/report/report_html.h"
#include "services/report/report_texts.h"

namespace vfd {

namespace {

// The rich text reads no data URIs: the picture goes in as the document's own resource.
constexpr std::string_view kPictureResource = "trend.png";
// In the document's pixels (96 to the inch), within A4's width less the margins.
constexpr int kPdfPictureWidth = 620;
constexpr int kResolutionDpi = 300;

}  // namespace

QByteArray ReportPdf(const RunReport& report, const QByteArray& png) {
  QTextDocument document;
  document.addResource(QTextDocument::ImageResource, QUrl(QtText(kPictureResource)),
                       QImage::fromData(png, "PNG"));
  document.setHtml(
      QString::fromUtf8(ReportHtml(report, {QtText(kPictureResource), kPdfPictureWidth})));

  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setResolution(kResolutionDpi);
  writer.setTitle(QtText(kReportTitle));
  writer.setCreator(QtText(kReportTitle));
  document.print(&writer);
  buffer.close();
  return pdf;
}

}  // namespace vfd
