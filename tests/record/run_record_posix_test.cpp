// The record's file: created before the first tick, every line in it as soon as it is
// written, a failure to write told once.

#include "record/run_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "record/record_texts.h"
#include "record_csv.h"
#include "util/frames.h"

namespace vfd::testing {
namespace {

using namespace std::chrono_literals;

class TempPath {
 public:
  TempPath() {
    char name[] = "/tmp/run_record_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path_ = name;
  }
  ~TempPath() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(RunRecord, AFileThatCannotBeCreatedGivesTheReasonInWords) {
  std::vector<std::string> failures;
  auto record = RunRecord::Create("/nonexistent-dir/run.csv",
                                  [&](std::string_view m) { failures.emplace_back(m); });
  ASSERT_FALSE(record);
  EXPECT_NE(record.Reason().find("/nonexistent-dir/run.csv"), std::string::npos);
  EXPECT_NE(record.Reason().find("nincs ilyen mappa"), std::string::npos) << record.Reason();
  EXPECT_TRUE(failures.empty());
}

TEST(RunRecord, EveryLineIsInTheFileAsSoonAsItIsWritten) {
  TempPath file;
  auto now = std::chrono::system_clock::from_time_t(1765791737);
  auto record = RunRecord::Create(file.path(), {}, [&] { return now; });
  ASSERT_TRUE(record) << record.Reason();
  const Bytes idle = RequestBytes(1, 2, 0, 0, 0);
  for (std::uint32_t tick = 0; tick < 5; ++tick) {
    TickReport report;
    report.tick = tick;
    if (tick > 0) report.sent = idle;
    if (tick == 3) report.link = LinkEvent{LinkEvent::Kind::kSilent, 10};
    (*record)->Write(report);
    now += 100ms;
    // Read while the record is still open: nothing waits in a buffer of ours.
    int cut = 0;
    const auto rows = ParseCsv(ReadWhole(file.path()), &cut);
    EXPECT_EQ(cut, 0);
    ASSERT_EQ(rows.size(), tick + 2 + (tick >= 3 ? 1u : 0u)) << "after tick " << tick;
    EXPECT_EQ(rows.front()[0], kRecordColumns[0]);
    EXPECT_EQ(rows.back()[1], std::to_string(tick));
  }
  const auto rows = ParseCsv(ReadWhole(file.path()));
  EXPECT_EQ(rows[4][4], "nem jött semmi");
  EXPECT_EQ(rows[5][4], "a hajtás nem válaszol");
  EXPECT_EQ(rows[5][9], "10");
  EXPECT_EQ(ReadWhole(file.path()).substr(0, 3), "\xEF\xBB\xBF");
}

TEST(RunRecord, AFullDiskIsReportedOnceAndWritingGoesOn) {
  std::vector<std::string> failures;
  // Every write to /dev/full fails as on a full disk.
  auto record =
      RunRecord::Create("/dev/full", [&](std::string_view m) { failures.emplace_back(m); });
  ASSERT_TRUE(record) << record.Reason();
  TickReport report;
  for (std::uint32_t tick = 0; tick < 20; ++tick) {
    report.tick = tick;
    (*record)->Write(report);
  }
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("megtelt a lemez"), std::string::npos) << failures[0];
  EXPECT_NE(failures[0].find("/dev/full"), std::string::npos) << failures[0];
}

}  // namespace
}  // namespace vfd::testing
