#include "services/report/report_pdf.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

#include "sample_report.h"
#include "services/report/report_picture.h"

namespace vfd {
namespace {

using testing::LongRun;
using testing::SampleRun;
using testing::TestApplication;

// What a poppler tool prints for the PDF, or nothing when the tool is missing.
std::string ToolOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

bool HaveTool(const char* tool) {
  return system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class ReportPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    if (!HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    ASSERT_TRUE(folder_.isValid());
  }

  // The PDF of the run, written to a file for the tools.
  std::string Written(const RunReport& report) {
    const QByteArray pdf = vfd::ReportPdf(report, TrendPicture(report));
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
    const std::string path = folder_.filePath("jelentes.pdf").toStdString();
    std::ofstream(path, std::ios::binary).write(pdf.constData(), pdf.size());
    return path;
  }

  static int Pages(const std::string& path) {
    const std::string info = ToolOutput("pdfinfo '" + path + "'");
    const std::size_t at = info.find("Pages:");
    if (at == std::string::npos) return -1;
    return std::stoi(info.substr(at + 6));
  }

 private:
  QTemporaryDir folder_;
};

TEST_F(ReportPdf, IsA4AndALongRunGoesOnToMorePages) {
  const std::string shortRun = Written(SampleRun());
  const std::string info = ToolOutput("pdfinfo '" + shortRun + "'");
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  const int shortPages = Pages(shortRun);
  EXPECT_GE(shortPages, 1);
  // Two hundred rows fill a few pages more than four.
  EXPECT_GT(Pages(Written(LongRun(200))), shortPages + 2);
}

TEST_F(ReportPdf, HoldsTheTextsAndThePicture) {
  RunReport report = SampleRun();
  report.header.operatorName = std::string(testing::kHostileText);
  const std::string path = Written(report);
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  // A cell's text may break over lines: every run of white space counts as one space.
  std::string text;
  for (char c : ToolOutput("pdftotext '" + path + "' -")) {
    const bool space = std::isspace(static_cast<unsigned char>(c));
    if (!space) text += c;
    if (space && !text.empty() && text.back() != ' ') text += ' ';
  }
  for (const char* part : {"Árvíztűrő tükörfúrógép", "<script>alert(\"x\")</script> &",
                           "NEM FELELT MEG", "nem felelt meg", "24,9 Hz", "probaindulas.seq"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  // pdfimages lists the header line, a rule, then one line per image.
  const std::string images = ToolOutput("pdfimages -list '" + path + "'");
  EXPECT_GE(std::count(images.begin(), images.end(), '\n'), 3) << images;
}

}  // namespace
}  // namespace vfd
