/*
 * Checks that WriteReport makes the report folder and writes an HTML page and a PDF into it, and
 * that ReportFilesIn picks names that never land on files an earlier run left. Each test works in
 * a fresh temporary folder from the fixture. The failure tests check the reason text carried in
 * the Result, and that a failed write leaves no partial file behind.
 */
#include "services/report/report_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sample_report.h"
#include "util/file_contents.h"

namespace vfd {
namespace {

using testing::SampleRun;
using ::testing::StartsWith;
using testing::TestApplication;

// Gives each test its own temporary folder, which is removed along with the fixture;
// TestApplication is called before any test body runs.
class WriteReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    // A temporary folder that could not be made stops the test here, before any path under it is
    // used.
    ASSERT_TRUE(temp_.isValid());
  }
  // Returned as a std::filesystem path so tests can append parts with operator/.
  std::filesystem::path Folder() const { return temp_.path().toStdString(); }

 private:
  QTemporaryDir temp_;
};

TEST_F(WriteReportTest, MakesTheFolderAndWritesBothFiles) {
  // Two levels that do not exist yet, the last holding a space and an accented letter, so
  // WriteReport must create nested folders with non-ASCII names.
  const std::filesystem::path folder = Folder() / "2026-12-15" / "futás 1";
  const Result<ReportFiles> files = WriteReport(folder, SampleRun());
  ASSERT_TRUE(files) << files.Reason();
  EXPECT_EQ(files->html, folder / "jelentes.html");
  EXPECT_EQ(files->pdf, folder / "jelentes.pdf");
  const std::string html = testing::ReadWhole(files->html);
  // rfind from position 0 can only match at the very start, so this is a prefix check.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  // The picture must be inside the page as base64 PNG data, not linked from a file.
  EXPECT_NE(html.find("src=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos);
  EXPECT_EQ(testing::ReadWhole(files->pdf).rfind("%PDF-", 0), 0u);
}

// A run never overwrites another's files: each later run takes the first number none of whose
// files is there, whichever of them an earlier run left.
TEST_F(WriteReportTest, ALaterRunKeepsTheFilesOfTheEarlierOnesUnderANumberOfItsOwn) {
  // Each case lists files already in the folder and the three names that must then be chosen; with
  // futas.csv and futas-3.csv there, 2 is the first number none of whose files exists, so the -2
  // names come back.
  const struct {
    const char* name;
    std::vector<const char*> there;
    const char* html;
    const char* pdf;
    const char* record;
  } cases[] = {
      {"an empty folder", {}, "jelentes.html", "jelentes.pdf", "futas.csv"},
      {"an earlier page", {"jelentes.html"}, "jelentes-2.html", "jelentes-2.pdf", "futas-2.csv"},
      {"an earlier record alone",
       {"futas.csv"},
       "jelentes-2.html",
       "jelentes-2.pdf",
       "futas-2.csv"},
      {"two runs",
       {"jelentes.pdf", "jelentes-2.html"},
       "jelentes-3.html",
       "jelentes-3.pdf",
       "futas-3.csv"},
      {"a gap", {"futas.csv", "futas-3.csv"}, "jelentes-2.html", "jelentes-2.pdf", "futas-2.csv"},
      {"other files",
       {"jelentes.txt", "futas.1.csv", "jelentes-x.pdf"},
       "jelentes.html",
       "jelentes.pdf",
       "futas.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = Folder() / c.name;
    std::filesystem::create_directories(folder);
    // Only the file's existence matters to the choice, not its contents.
    for (const char* name : c.there) std::ofstream(folder / name) << "korábbi";
    const Result<ReportFiles> files = ReportFilesIn(folder);
    ASSERT_TRUE(files) << files.Reason();
    EXPECT_EQ(files->html, folder / c.html);
    EXPECT_EQ(files->pdf, folder / c.pdf);
    EXPECT_EQ(files->record, folder / c.record);
  }
}

// Writes twice into one folder: the second call must take the -2 names, and the first files must
// read back exactly as they were.
TEST_F(WriteReportTest, TheSecondReportIntoAFolderLeavesTheFirstAsItWas) {
  const std::filesystem::path folder = Folder();
  const Result<ReportFiles> first = WriteReport(folder, SampleRun());
  ASSERT_TRUE(first) << first.Reason();
  const std::string html = testing::ReadWhole(first->html);
  const std::string pdf = testing::ReadWhole(first->pdf);
  const Result<ReportFiles> second = WriteReport(folder, SampleRun());
  ASSERT_TRUE(second) << second.Reason();
  EXPECT_EQ(second->html, folder / "jelentes-2.html");
  EXPECT_EQ(second->pdf, folder / "jelentes-2.pdf");
  EXPECT_EQ(testing::ReadWhole(first->html), html);
  EXPECT_EQ(testing::ReadWhole(first->pdf), pdf);
  // The last eight characters show that the second page was written through to its end.
  EXPECT_EQ(testing::ReadWhole(second->html).substr(testing::ReadWhole(second->html).size() - 8),
            "</html>\n");
  EXPECT_EQ(testing::ReadWhole(second->pdf).rfind("%PDF-", 0), 0u);
}

// The reason in words from the system's own is the POSIX tests' (report_files_posix_test.cpp).
TEST_F(WriteReportTest, AFolderThatCannotBeMadeGivesTheReason) {
  // A plain file stands where the report folder should be, so creating the folder fails both when
  // the path is that file and when the path lies beneath it.
  const std::filesystem::path file = Folder() / "fájl";
  std::ofstream(file) << "nem mappa";
  const struct {
    const char* name;
    std::filesystem::path folder;
  } cases[] = {
      {"the folder is a file", file},
      {"under a file", file / "jelentés"},
  };
  for (const auto& c : cases) {
    const Result<ReportFiles> files = WriteReport(c.folder, SampleRun());
    ASSERT_FALSE(files) << c.name;
    // Only the fixed sentence and the folder path are checked; the system's own text after them
    // varies.
    EXPECT_THAT(files.Reason(),
                StartsWith("A jelentés mappája nem hozható létre: " + c.folder.string() + ": "))
        << c.name;
  }
}

// A file whose name cannot be taken (a folder there) leaves the name as it was and no
// temporary file behind; a page written before it stays.
TEST_F(WriteReportTest, AFileThatCannotBeWrittenGivesTheReasonAndLeavesNothingBehind) {
  // Each case puts a folder where one output file should go; kept lists what must remain, so when
  // the PDF fails, the HTML page written before it stays.
  const struct {
    const char* name;
    std::vector<const char*> kept;
  } cases[] = {{"jelentes.html", {}}, {"jelentes.pdf", {"jelentes.html"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = Folder() / c.name;  // a folder of its own
    std::filesystem::create_directories(folder / c.name);    // in the file's place
    const ReportFiles files{folder / "jelentes.html", folder / "jelentes.pdf",
                            folder / "futas.csv"};
    // Uses the overload that takes the file names directly, so no numbered name is chosen to get
    // around the blocking folder.
    const Result<ReportFiles> written = WriteReport(files, SampleRun());
    ASSERT_FALSE(written);
    EXPECT_THAT(written.Reason(),
                StartsWith("A jelentés fájlja nem írható: " + (folder / c.name).string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder / c.name));
    std::vector<std::string> left;
    // Lists everything in the folder except the blocking folder, which catches any temporary file
    // left over from the failed write.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename() != c.name) left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>(c.kept.begin(), c.kept.end()));
  }
}

}  // namespace
}  // namespace vfd
