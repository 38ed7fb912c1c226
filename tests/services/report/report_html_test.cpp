/*
 * Checks the self-contained page that SelfContainedHtml builds from a RunReport and PNG bytes. The
 * page must parse as XML, show every header field and step, mark each result, embed the picture,
 * escape user text and drop control characters. The page is read back through QDomDocument, and
 * small helpers find tables by class and turn their rows into maps or lists of cell texts, so the
 * tests compare content rather than markup. SecondsText, which formats durations, is tested on its
 * own at the end.
 */
#include "services/report/report_html.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDomDocument>
#include <QImage>
#include <map>
#include <string>

#include "sample_report.h"

namespace vfd {
namespace {

using testing::kHostileText;
using testing::SampleRun;

// A tiny 4 by 3 red PNG built once at start-up; tests compare the picture found in the page
// against these exact bytes.
const QByteArray kPng = [] {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}();

// Wraps UTF-8 text for comparison with DOM strings; the explicit size keeps the whole view rather
// than stopping at a terminator.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), text.size());
}

// The page read by an XML parser; a page that is not well-formed fails the test.
QDomDocument Parsed(const QByteArray& html) {
  QDomDocument document;
  QString error;
  int line = 0;
  int column = 0;
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
  // the parser's error position is printed on failure.
  EXPECT_TRUE(document.setContent(html, &error, &line, &column))
      << error.toStdString() << " at " << line << ":" << column;
  return document;
}

QDomDocument Page(const RunReport& report) {
  return Parsed(SelfContainedHtml(report, kPng));
}

// All elements with the tag anywhere in the document, in document order.
std::vector<QDomElement> Elements(const QDomDocument& document, const QString& tag) {
  std::vector<QDomElement> found;
  const QDomNodeList nodes = document.elementsByTagName(tag);
  for (int i = 0; i < nodes.size(); ++i) found.push_back(nodes.at(i).toElement());
  return found;
}

// Only direct children with the tag, so elements nested deeper are not picked up.
std::vector<QDomElement> Children(const QDomElement& parent, const QString& tag) {
  std::vector<QDomElement> found;
  for (QDomElement child = parent.firstChildElement(tag); !child.isNull();
       child = child.nextSiblingElement(tag)) {
    found.push_back(child);
  }
  return found;
}

// Returns the first element whose space-separated class list contains cls as a whole token, or a
// null element when none matches, so the helpers below then find nothing.
QDomElement WithClass(const QDomDocument& document, const QString& tag, const QString& cls) {
  for (const QDomElement& element : Elements(document, tag)) {
    if (element.attribute("class").split(' ').contains(cls)) return element;
  }
  return {};
}

// The header's rows as caption to value.
std::map<QString, QString> HeaderRows(const QDomDocument& document) {
  std::map<QString, QString> rows;
  for (const QDomElement& row : Children(WithClass(document, "table", "header"), "tr")) {
    // A row without a th or td gives an empty key or value; a repeated caption keeps the later
    // row's value.
    rows[row.firstChildElement("th").text()] = row.firstChildElement("td").text();
  }
  return rows;
}

// Each step row's cells' texts.
std::vector<std::vector<QString>> StepRows(const QDomDocument& document) {
  std::vector<std::vector<QString>> rows;
  // Only rows inside tbody count as step rows.
  const QDomElement body = WithClass(document, "table", "steps").firstChildElement("tbody");
  for (const QDomElement& row : Children(body, "tr")) {
    std::vector<QString> cells;
    for (const QDomElement& cell : Children(row, "td")) cells.push_back(cell.text());
    rows.push_back(cells);
  }
  return rows;
}

TEST(ReportHtml, IsAHungarianUtf8PageThatAnXmlParserReads) {
  const QByteArray html = SelfContainedHtml(SampleRun(), kPng);
  EXPECT_TRUE(html.startsWith("<!DOCTYPE html>")) << html.left(40).toStdString();
  const QDomDocument document = Parsed(html);
  const QDomElement root = document.documentElement();
  EXPECT_EQ(root.tagName(), "html");
  EXPECT_EQ(root.attribute("lang"), "hu");
  EXPECT_EQ(root.attribute("xmlns"), "http://www.w3.org/1999/xhtml");
  const std::vector<QDomElement> metas = Elements(document, "meta");
  ASSERT_EQ(metas.size(), 1u);
  EXPECT_EQ(metas[0].attribute("charset"), "utf-8");
  EXPECT_EQ(Elements(document, "style").size(), 1u);
  // An element an HTML parser does not know as empty must be closed by a tag of its own.
  for (const char* tag : {"<td/>", "<th/>", "<p/>", "<tbody/>", "<title/>"}) {
    EXPECT_FALSE(html.contains(tag)) << tag;
  }
}

TEST(ReportHtml, HeaderShowsEveryField) {
  const std::map<QString, QString> rows = HeaderRows(Page(SampleRun()));
  // Expected values include the total 3.75 s, shown rounded to one decimal with a comma as 3,8 s.
  const std::map<QString, QString> expected = {
      {"Kezdés", "2026-12-15 22:50:01 +01:00"},
      {"Kezelő", "Kovács Éva"},
      {"Számítógép", "szerviz-lap-07"},
      {"Port", "/dev/ttyUSB0"},
      {"Hajtás címe", "3"},
      {"Hajtás típusa", "NBE/NBK/NBT"},
      {"Hajtás gyári száma", "SN-0042"},
      {"Sorozatfájl", "probaindulas.seq"},
      {"Sorozatfájl SHA-256", QString(64, 'a')},
      {"Futási napló", "futas.csv"},
      {"Teljes idő", "3,8 s"},
  };
  EXPECT_EQ(rows, expected);
}

TEST(ReportHtml, EmptyHeaderFieldsShowADash) {
  RunReport report = SampleRun();
  report.header.driveSerial.clear();
  report.header.operatorName.clear();
  std::map<QString, QString> rows = HeaderRows(Page(report));
  // An empty field is shown as an em dash, not as an empty cell.
  EXPECT_EQ(rows["Hajtás gyári száma"], "—");
  EXPECT_EQ(rows["Kezelő"], "—");
}

TEST(ReportHtml, OneRowPerStepWithItsCells) {
  // The repeat number 2 of step 6 is appended to its text as (2. menet), a 0.25 s duration shows
  // as 0,3 s, and the step that did not run has no duration.
  const std::vector<std::vector<QString>> expected = {
      {"4", "kapcsol Start be", "kész", "0,3 s", "", ""},
      {"5", "ellenőriz Frekvencia 24..26 Hz", "megfelelt", "2,5 s", "24,9 Hz", ""},
      {"6", "ellenőriz Áram 0..5 A (2. menet)", "nem felelt meg", "1,0 s", "7,3 A",
       "A mért érték a tartományon kívül esik."},
      {"8", "kapcsol Start ki", "nem futott", "", "", ""},
  };
  EXPECT_EQ(StepRows(Page(SampleRun())), expected);
}

TEST(ReportHtml, EachResultInWordsAndItsRowMarked) {
  const struct {
    StepResult result;
    const char* text;
    const char* rowClass;
  } cases[] = {
      {StepResult::kPassed, "megfelelt", "passed"},
      {StepResult::kFailed, "nem felelt meg", "failed"},
      {StepResult::kDone, "kész", "done"},
      {StepResult::kAborted, "megszakítva", "aborted"},
      {StepResult::kNotRun, "nem futott", "notrun"},
  };
  RunReport report = SampleRun();
  report.steps.clear();
  // One step per result, with every other field the same, so the rows differ only in their result.
  for (const auto& c : cases) report.steps.push_back({1, "lépés", 0, c.result, 0, 1, "", ""});
  const QDomDocument document = Page(report);
  const std::vector<std::vector<QString>> rows = StepRows(document);
  const QDomElement body = WithClass(document, "table", "steps").firstChildElement("tbody");
  const std::vector<QDomElement> rowElements = Children(body, "tr");
  // Checked before indexing, since both rows and rowElements are read by position below.
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][2], QString::fromUtf8(cases[i].text));
    // The row's class attribute must be exactly this one token.
    EXPECT_EQ(rowElements[i].attribute("class"), cases[i].rowClass) << cases[i].text;
  }
}

TEST(ReportHtml, NoStepsSaysSoInsteadOfAnEmptyTable) {
  RunReport report = SampleRun();
  report.steps.clear();
  const QDomDocument document = Page(report);
  // A null element, because no steps table exists when there are no steps.
  EXPECT_TRUE(WithClass(document, "table", "steps").isNull());
  // toString serialises the parsed page, so the sentence is searched as text and not inside raw
  // markup.
  EXPECT_TRUE(Parsed(SelfContainedHtml(report, kPng)).toString().contains("Nem futott lépés."));
}

TEST(ReportHtml, VerdictInLargeWordsWithTheEndReason) {
  const struct {
    RunVerdict verdict;
    const char* text;
  } cases[] = {
      {RunVerdict::kPassed, "MEGFELELT"},
      {RunVerdict::kFailed, "NEM FELELT MEG"},
      {RunVerdict::kAborted, "MEGSZAKÍTVA"},
      {RunVerdict::kCouldNotRun, "NEM INDULT"},
  };
  for (const auto& c : cases) {
    RunReport report = SampleRun();
    report.verdict = c.verdict;
    // The same end reason for every verdict, which must appear in its own reason paragraph.
    report.endReason = "A kezelő leállította.";
    const QDomDocument document = Page(report);
    EXPECT_EQ(WithClass(document, "p", "verdict").text(), QString::fromUtf8(c.text));
    EXPECT_EQ(WithClass(document, "p", "reason").text(), "A kezelő leállította.");
  }
}

TEST(ReportHtml, PictureIsThePngInsideThePage) {
  const QDomDocument document = Page(SampleRun());
  const std::vector<QDomElement> images = Elements(document, "img");
  ASSERT_EQ(images.size(), 1u);
  const QString source = images[0].attribute("src");
  const QString prefix = "data:image/png;base64,";
  ASSERT_TRUE(source.startsWith(prefix)) << source.left(40).toStdString();
  // The abort option makes a malformed payload fail to decode instead of skipping characters, so
  // the byte comparison cannot pass on a partial decode.
  const QByteArray png = QByteArray::fromBase64(source.mid(prefix.size()).toLatin1(),
                                                QByteArray::AbortOnBase64DecodingErrors);
  EXPECT_EQ(png, kPng);
  EXPECT_FALSE(QImage::fromData(png, "PNG").isNull());
  // The picture must carry a non-empty alt text.
  EXPECT_FALSE(images[0].attribute("alt").isEmpty());
}

TEST(ReportHtml, NothingOutsideThePage) {
  const QDomDocument document = Page(SampleRun());
  EXPECT_TRUE(Elements(document, "script").empty());
  EXPECT_TRUE(Elements(document, "link").empty());
  // Every src or href must be a data URI, so the page loads nothing from outside itself.
  for (const char* tag : {"img", "a", "link", "script", "source"}) {
    for (const QDomElement& element : Elements(document, tag)) {
      for (const char* attribute : {"src", "href"}) {
        if (element.hasAttribute(attribute)) {
          EXPECT_TRUE(element.attribute(attribute).startsWith("data:")) << tag;
        }
      }
    }
  }
}

// Every user-supplied field gets the same markup-laden text, which must never appear as live
// markup and must read back whole from the parsed page.
TEST(ReportHtml, UserTextsComeOutEscapedAndWhole) {
  RunReport report = SampleRun();
  const std::string hostile(kHostileText);
  report.header.operatorName = hostile;
  report.header.machine = hostile;
  report.header.port = hostile;
  report.header.driveSerial = hostile;
  report.header.sequenceFile = hostile;
  report.header.recordFile = hostile;
  report.steps[1].text = hostile;
  report.steps[1].measured = hostile;
  report.steps[2].remark = hostile;
  report.endReason = hostile;
  const QByteArray html = SelfContainedHtml(report, kPng);
  // Raw fragments found in the bytes would mean that the text went out unescaped.
  EXPECT_FALSE(html.contains("<script>"));
  EXPECT_FALSE(html.contains("]]> <!--"));

  const QDomDocument document = Parsed(html);
  EXPECT_TRUE(Elements(document, "script").empty());
  std::map<QString, QString> rows = HeaderRows(document);
  for (const char* field :
       {"Kezelő", "Számítógép", "Port", "Hajtás gyári száma", "Sorozatfájl", "Futási napló"}) {
    EXPECT_EQ(rows[QString::fromUtf8(field)], Q(kHostileText)) << field;
  }
  const std::vector<std::vector<QString>> steps = StepRows(document);
  // The sample run has four steps; indices 1 and 2 are its second and third.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1][1], Q(kHostileText));
  EXPECT_EQ(steps[1][4], Q(kHostileText));
  // Column 5 is the remark column.
  EXPECT_EQ(steps[2][5], Q(kHostileText));
  EXPECT_EQ(WithClass(document, "p", "reason").text(), Q(kHostileText));
}

TEST(ReportHtml, ControlCharactersAreLeftOutSoThePageStaysReadable) {
  RunReport report = SampleRun();
  // The two control bytes are dropped and the tab is kept, so the field reads Kovács Éva followed
  // by a tab and B.
  report.header.operatorName = std::string("Kovács\x01\x1b Éva\tB");
  const std::map<QString, QString> rows = HeaderRows(Page(report));
  EXPECT_EQ(rows.at("Kezelő"), "Kovács Éva\tB");
}

TEST(ReportHtml, SecondsWithOneDecimalAndTheDecimalComma) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "0,0 s"}, {2.5, "2,5 s"}, {0.04, "0,0 s"}, {12.26, "12,3 s"}, {3661.94, "3661,9 s"},
  };
  // One decimal, rounded, with no thousands separator: 0.04 becomes 0,0, 12.26 becomes 12,3 and
  // 3661.94 becomes 3661,9.
  for (const auto& c : cases) EXPECT_EQ(SecondsText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace vfd
