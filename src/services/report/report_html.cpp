/*
 * Builds the report page as XHTML through QXmlStreamWriter into a byte array: a head with the
 * stylesheet, a table of run facts, the verdict and its reason, a table of steps, then the picture
 * with its caption. Page wraps the writer so that elements open and close in pairs and an element
 * with content never collapses to an empty tag. ReportHtml calls the Write functions in page
 * order, and each one leaves the element depth as it found it. StepClass and VerdictClass give the
 * class names that link rows and the verdict paragraph to the rules in kStyle. SelfContainedHtml
 * puts the picture in as a base64 data URI, while the PDF passes a resource name through
 * PictureRef.
 */
#include "services/report/report_html.h"

#include <QXmlStreamWriter>
#include <string_view>

#include "services/core_loop/qt_text.h"
#include "services/report/report_picture.h"
#include "services/report/report_texts.h"

namespace vfd {

namespace {

// Plain properties only: a browser and the toolkit's own rich text (for the PDF) both read
// them. No quotes, '<' or '&': the page's style is written as escaped XML text.
constexpr std::string_view kStyle = R"(
body { font-family: DejaVu Sans, Liberation Sans, sans-serif; font-size: 10pt; }
h1 { font-size: 16pt; }
h2 { font-size: 13pt; margin-top: 14pt; }
table { border-collapse: collapse; }
th, td { border: 1px solid #a0a0a0; padding: 3px 6px; text-align: left; vertical-align: top; }
th { background-color: #e8e8e8; }
td.number { text-align: right; white-space: nowrap; }
tr.failed td { background-color: #f6c4c4; }
tr.aborted td { background-color: #fbe0b8; }
tr.notrun td { color: #808080; }
p.verdict { font-size: 22pt; font-weight: bold; margin-bottom: 2pt; }
p.passed { color: #1a7f1a; }
p.failed { color: #c00000; }
p.aborted { color: #c06000; }
p.notrun { color: #606060; }
img { max-width: 100%; height: auto; }
p.caption { font-size: 9pt; color: #404040; }
)";

// The PNG's base64 text follows this prefix, so the img element's src carries the whole picture
// and the page needs no second file.
constexpr std::string_view kDataUriPrefix = "data:image/png;base64,";

// Only failed, aborted and notrun have tr rules in kStyle, so passed and done rows keep the
// table's plain look.
std::string_view StepClass(StepResult result) {
  switch (result) {
    case StepResult::kPassed:
      return "passed";
    case StepResult::kFailed:
      return "failed";
    case StepResult::kDone:
      return "done";
    case StepResult::kAborted:
      return "aborted";
    case StepResult::kNotRun:
      return "notrun";
  }
  // An empty class makes Open write no class attribute at all.
  return "";
}

// Each value holds two classes: "verdict" gives the size and weight, and the second class picks
// the colour from the p.passed, p.failed, p.aborted or p.notrun rule.
std::string_view VerdictClass(RunVerdict verdict) {
  switch (verdict) {
    case RunVerdict::kPassed:
      return "verdict passed";
    case RunVerdict::kFailed:
      return "verdict failed";
    case RunVerdict::kAborted:
      return "verdict aborted";
    case RunVerdict::kCouldNotRun:
      return "verdict notrun";
  }
  return "";
}

// A user's text as the page may hold it: control characters, which XML cannot carry, are
// left out; bytes that are not UTF-8 become U+FFFD.
QString PageText(std::string_view text) {
  QString page = QtText(text);
  // Tab, newline and carriage return stay because XML 1.0 allows them; for example "A\x07B"
  // becomes "AB".
  page.removeIf([](QChar c) { return c.unicode() < 0x20 && c != '\t' && c != '\n' && c != '\r'; });
  return page;
}

QString OrEmptyMark(std::string_view text) {
  // An empty header field shows kEmptyValue, so the cell is never blank.
  return text.empty() ? QtText(kEmptyValue) : PageText(text);
}

class Page {
 public:
  // The writer appends to the caller's array, so `out` must outlive the Page.
  explicit Page(QByteArray& out) : xml_(&out) {}

  void Open(std::string_view name, std::string_view className = {}) {
    xml_.writeStartElement(QtText(name));
    // The attribute has to follow writeStartElement before any content is written, so it is set
    // here.
    if (!className.empty()) xml_.writeAttribute("class", QtText(className));
  }
  // The toolkit's rich text reads a table's width from the attribute only, not from the style.
  void OpenTable(std::string_view className) {
    Open("table", className);
    xml_.writeAttribute("width", "100%");
  }
  // Never an empty element: "<td/>" would open a cell that an HTML parser never closes.
  void Close() {
    // Writing an empty string closes the start tag, so writeEndElement then writes a separate end
    // tag instead of a self-closing one.
    xml_.writeCharacters(QString());
    xml_.writeEndElement();
  }
  // The text always goes through writeCharacters, even when empty, so an empty cell also comes out
  // as an open and a close tag.
  void Element(std::string_view name, const QString& text, std::string_view className = {}) {
    Open(name, className);
    xml_.writeCharacters(text);
    xml_.writeEndElement();
  }
  QXmlStreamWriter& xml() { return xml_; }

 private:
  QXmlStreamWriter xml_;
};

void WriteHead(Page& page, const RunReport& report) {
  QXmlStreamWriter& xml = page.xml();
  page.Open("head");
  // meta and img are void elements in HTML, so the self-closing form that Close avoids is correct
  // for them.
  xml.writeEmptyElement("meta");
  xml.writeAttribute("charset", "utf-8");
  page.Element("title", QtText(kReportTitle) + " – " + PageText(report.header.startedAt));
  page.Element("style", QtText(kStyle));
  page.Close();
}

void WriteHeader(Page& page, const RunReport& report) {
  const ReportHeader& header = report.header;
  // The rows are listed in display order. The drive address is a number and never gets the empty
  // mark.
  const struct {
    std::string_view label;
    QString value;
  } rows[] = {
      {kStartedAtLabel, OrEmptyMark(header.startedAt)},
      {kOperatorLabel, OrEmptyMark(header.operatorName)},
      {kMachineLabel, OrEmptyMark(header.machine)},
      {kPortLabel, OrEmptyMark(header.port)},
      {kDriveAddressLabel, QString::number(header.driveAddress)},
      {kDriveTypeLabel, OrEmptyMark(header.driveType)},
      {kDriveSerialLabel, OrEmptyMark(header.driveSerial)},
      {kSequenceFileLabel, OrEmptyMark(header.sequenceFile)},
      {kSequenceSha256Label, OrEmptyMark(header.sequenceSha256)},
      {kRecordFileLabel, OrEmptyMark(header.recordFile)},
      {kTotalTimeLabel, SecondsText(report.totalSeconds)},
  };
  page.OpenTable("header");
  for (const auto& row : rows) {
    page.Open("tr");
    page.Element("th", QtText(row.label));
    page.Element("td", row.value);
    page.Close();
  }
  page.Close();
}

void WriteVerdict(Page& page, const RunReport& report) {
  page.Element("p", QtText(VerdictText(report.verdict)), VerdictClass(report.verdict));
  page.Element("p", PageText(report.endReason), "reason");
}

QString StepText(const ReportStep& step) {
  QString text = PageText(step.text);
  // A pass above zero adds its count, for example pass 3 gives the text followed by " (3" +
  // kPassSuffix + ")". A pass of 0 adds nothing.
  if (step.pass > 0) text += " (" + QString::number(step.pass) + QtText(kPassSuffix) + ")";
  return text;
}

void WriteSteps(Page& page, const RunReport& report) {
  page.Element("h2", QtText(kStepsCaption));
  // A paragraph takes the table's place, so an empty steps table is never written.
  if (report.steps.empty()) {
    page.Element("p", QtText(kNoStepsText));
    return;
  }
  page.OpenTable("steps");
  page.Open("thead");
  page.Open("tr");
  for (std::string_view column :
       {kLineColumn, kStepColumn, kResultColumn, kTookColumn, kMeasuredColumn, kRemarkColumn}) {
    page.Element("th", QtText(column));
  }
  // Closes the header row and then thead, in the order they were opened.
  page.Close();
  page.Close();
  page.Open("tbody");
  for (const ReportStep& step : report.steps) {
    page.Open("tr", StepClass(step.result));
    page.Element("td", QString::number(step.line), "number");
    page.Element("td", StepText(step));
    page.Element("td", QtText(StepResultText(step.result)));
    page.Element("td",
                 step.result == StepResult::kNotRun ? QString() : SecondsText(step.tookSeconds),
                 "number");
    page.Element("td", PageText(step.measured));
    page.Element("td", PageText(step.remark));
    page.Close();
  }
  // Closes tbody and then the table.
  page.Close();
  page.Close();
}

void WritePicture(Page& page, const PictureRef& picture) {
  QXmlStreamWriter& xml = page.xml();
  // The caption under the picture: a heading over it could stay behind alone at a page's foot.
  page.Open("p", "picture");
  xml.writeEmptyElement("img");
  xml.writeAttribute("src", picture.source);
  xml.writeAttribute("alt", QtText(kPictureAlt));
  xml.writeAttribute("width", QString::number(picture.width));
  page.Close();
  page.Element("p", QtText(kPictureCaption), "caption");
}

}  // namespace

QString SecondsText(double seconds) {
  // QString::number always writes '.', which is then swapped for the decimal comma: 12.46 gives
  // "12.5", then "12,5", then the space and the unit.
  return QString::number(seconds, 'f', 1).replace('.', QtText(kDecimalComma)) + " " +
         QtText(kSecondsUnit);
}

QByteArray ReportHtml(const RunReport& report, const PictureRef& picture) {
  QByteArray out;
  Page page(out);
  QXmlStreamWriter& xml = page.xml();
  xml.writeDTD("<!DOCTYPE html>");
  xml.setAutoFormatting(true);  // after the doctype, which then stays the first line
  page.Open("html");
  // The namespace makes an XML parser read the page as XHTML; both lang attributes mark it
  // Hungarian, one for HTML and one for XML.
  xml.writeAttribute("xmlns", "http://www.w3.org/1999/xhtml");
  xml.writeAttribute("lang", "hu");
  xml.writeAttribute("xml:lang", "hu");
  WriteHead(page, report);
  page.Open("body");
  page.Element("h1", QtText(kReportTitle));
  WriteHeader(page, report);
  WriteVerdict(page, report);
  WriteSteps(page, report);
  WritePicture(page, picture);
  page.Close();
  page.Close();
  // body and html are already closed; this ends the document, and `out` then holds the finished
  // page.
  xml.writeEndDocument();
  return out;
}

QByteArray SelfContainedHtml(const RunReport& report, const QByteArray& png) {
  // toBase64 gives only ASCII, so fromLatin1 carries it over exactly. The picture is shown at
  // kPictureWidth.
  return ReportHtml(report,
                    {QtText(kDataUriPrefix) + QString::fromLatin1(png.toBase64()), kPictureWidth});
}

}  // namespace vfd
