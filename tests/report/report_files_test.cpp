#include "report/report_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>

#include "sample_report.h"

namespace vfd {
namespace {

using testing::SampleRun;
using testing::TestApplication;

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WriteReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(temp_.isValid());
  }
  std::filesystem::path Folder() const { return temp_.path().toStdString(); }

 private:
  QTemporaryDir temp_;
};

TEST_F(WriteReportTest, MakesTheFolderAndWritesBothFiles) {
  const std::filesystem::path folder = Folder() / "2026-12-15" / "futás 1";
  const Result<ReportFiles> files = WriteReport(folder, SampleRun());
  ASSERT_TRUE(files) << files.Reason();
  EXPECT_EQ(files->html, folder / "jelentes.html");
  EXPECT_EQ(files->pdf, folder / "jelentes.pdf");
  const std::string html = Contents(files->html);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("src=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos);
  EXPECT_EQ(Contents(files->pdf).rfind("%PDF-", 0), 0u);
}

TEST_F(WriteReportTest, ReplacesAnEarlierReport) {
  const std::filesystem::path folder = Folder();
  std::ofstream(folder / "jelentes.html") << std::string(1'000'000, 'x');
  const Result<ReportFiles> files = WriteReport(folder, SampleRun());
  ASSERT_TRUE(files) << files.Reason();
  const std::string html = Contents(files->html);
  EXPECT_EQ(html.find('x' + std::string(100, 'x')), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
}

TEST_F(WriteReportTest, AFolderThatCannotBeMadeGivesTheReason) {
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
    EXPECT_EQ(files.Reason(), "A jelentés mappája nem hozható létre: " + c.folder.string())
        << c.name;
  }
}

TEST_F(WriteReportTest, AFileThatCannotBeWrittenGivesTheReason) {
  const struct { const char* name; } cases[] = {{"jelentes.html"}, {"jelentes.pdf"}};
  for (const auto& c : cases) {
    const std::filesystem::path folder = Folder() / c.name;  // a folder of its own
    std::filesystem::create_directories(folder / c.name);    // in the file's place
    const Result<ReportFiles> files = WriteReport(folder, SampleRun());
    ASSERT_FALSE(files) << c.name;
    EXPECT_EQ(files.Reason(), "A jelentés fájlja nem írható: " + (folder / c.name).string());
  }
}

}  // namespace
}  // namespace vfd
