// The report on a disk that fills up or that cannot be written, named for the system's own
// reason: a small tmpfs of the test's own where it may mount one, folders that the system
// refuses everywhere else.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sample_report.h"
#include "services/report/report_files.h"
#include "util/file_contents.h"
#include "util/small_tmpfs.h"

namespace vfd {
namespace {

namespace fs = std::filesystem;
using testing::SampleRun;
using testing::SmallTmpfs;
using testing::TestApplication;

constexpr std::size_t kPage = 4096;  // what tmpfs gives a file at a time

std::size_t Pages(std::size_t bytes) {
  return (bytes + kPage - 1) / kPage * kPage;
}

class ReportOnADisk : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(temp_.isValid());
  }
  fs::path Folder() const { return temp_.path().toStdString(); }

 private:
  QTemporaryDir temp_;
};

// The disk fills up in the page and in the PDF: the file that did not fit leaves nothing of
// its name, not even in part, and no temporary file stays; the page written whole before the
// PDF stays whole.
TEST_F(ReportOnADisk, AFullDiskLeavesNoFileOfTheNameThatDidNotFit) {
  const Result<ReportFiles> sizes = WriteReport(Folder() / "sizes", SampleRun());
  ASSERT_TRUE(sizes) << sizes.Reason();
  const std::size_t html = fs::file_size(sizes->html);
  const std::size_t pdf = fs::file_size(sizes->pdf);
  const struct {
    const char* name;
    std::size_t room;
    std::vector<std::string> left;
  } cases[] = {
      {"the page does not fit", Pages(html / 2), {}},
      {"the PDF does not fit", Pages(html) + Pages(pdf / 2), {"jelentes.html"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmallTmpfs disk(Folder() / c.name, c.room);
    if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot();
    const Result<ReportFiles> files = WriteReport(disk.Path(), SampleRun());
    ASSERT_FALSE(files);
    const fs::path failed = disk.Path() / (c.left.empty() ? "jelentes.html" : "jelentes.pdf");
    EXPECT_EQ(files.Reason(),
              "A jelentés fájlja nem írható: " + failed.string() + ": megtelt a lemez");
    EXPECT_EQ(testing::FolderNames(disk.Path()), c.left);
    if (!c.left.empty()) {
      EXPECT_EQ(testing::ReadWhole(disk.Path() / c.left[0]), testing::ReadWhole(sizes->html));
    }
  }
}

// Each folder that cannot hold the report is named for its cause, not as missing.
TEST_F(ReportOnADisk, AFolderThatCannotBeUsedIsNamedForItsCause) {
  const fs::path file = Folder() / "fájl";
  std::ofstream(file) << "nem mappa";
  const fs::path locked = Folder() / "zárt";
  fs::create_directories(locked);
  chmod(locked.c_str(), 0555);
  SmallTmpfs readOnly(Folder() / "csak olvasható", 64 << 10, SmallTmpfs::Access::kReadOnly);
  const struct {
    const char* name;
    fs::path folder;
    const char* cause;
    bool possible;
  } cases[] = {
      {"a file", file, "ez nem mappa", true},
      {"under a file", file / "jelentés", "az útvonal egy tagja nem mappa", true},
      // Root writes into any folder of a disk that is not read-only.
      {"no permission", locked / "jelentés", "nincs írási jog", geteuid() != 0},
      {"a read-only disk", readOnly.Path() / "jelentés", "csak olvasható a lemez",
       readOnly.Mounted()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.possible) continue;
    const Result<ReportFiles> files = ReportFilesIn(c.folder);
    ASSERT_FALSE(files);
    EXPECT_EQ(files.Reason(),
              "A jelentés mappája nem hozható létre: " + c.folder.string() + ": " + c.cause);
    EXPECT_FALSE(fs::is_directory(c.folder));
  }
  chmod(locked.c_str(), 0755);
}

}  // namespace
}  // namespace vfd
