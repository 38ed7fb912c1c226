// The record turned over at a size: the file named stays the one written, the filled ones
// numbered in order, each beginning with the header and the name of the one before it, the
// oldest removed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "record_csv.h"
#include "record_files.h"
#include "services/record/record_texts.h"
#include "services/record/rotation.h"
#include "services/record/run_record.h"

namespace vfd::testing {
namespace {

using namespace std::chrono_literals;

TEST(RecordRotation, NumberedNames) {
  const struct {
    std::string path;
    int number;
    std::string numbered;
  } cases[] = {
      {"run.csv", 1, "run.1.csv"},
      {"/var/log/panel/run.csv", 12, "/var/log/panel/run.12.csv"},
      {"run", 3, "run.3"},
      {"a.b/run", 2, "a.b/run.2"},
      {"./run.tar.csv", 4, "./run.tar.4.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberedFileName(c.path, c.number), c.numbered) << c.path;
  EXPECT_EQ(FileNameOnly("/var/log/panel/run.12.csv"), "run.12.csv");
}

TEST(RecordRotation, FilesTurnOverAtTheSizeTheOldestGo) {
  TempFolder folder;
  const std::string path = folder / "run.csv";
  constexpr std::uint64_t kSize = 4096;
  auto record = RunRecord::Create(path, {.fileBytes = kSize, .filesKept = 3});
  ASSERT_TRUE(record) << record.Reason();
  constexpr std::uint32_t kTicks = 600;  // some 40 bytes a line: six files and more
  WriteTicks(**record, 0, kTicks - 1);
  (*record)->Close();
  EXPECT_EQ((*record)->TakeMessages(), std::vector<std::string>{});

  // The newest numbered file, and no other files than the three kept.
  int newest = 0;
  for (int number = 1; number < 1000; ++number) {
    if (std::filesystem::exists(NumberedFileName(path, number))) newest = number;
  }
  ASSERT_GE(newest, 5) << "the test's ticks fill fewer files than it needs";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  const std::string older = "run." + std::to_string(newest - 1) + ".csv";
  const std::string newer = "run." + std::to_string(newest) + ".csv";
  EXPECT_THAT(names, ::testing::UnorderedElementsAre(older, newer, "run.csv"));

  // Oldest first, each a whole record of its own: the header, the file before it, then its
  // ticks, every tick in one file or another up to the last.
  std::vector<CsvRow> all;
  std::string before = "run." + std::to_string(newest - 2) + ".csv";
  for (const std::string& name : {older, newer, std::string("run.csv")}) {
    SCOPED_TRACE(name);
    const std::string text = ReadWhole(folder / name);
    EXPECT_LE(text.size(), kSize);
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    int cut = 0;
    const auto rows = ParseCsv(text, &cut);
    EXPECT_EQ(cut, 0);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], kRecordColumns[0]);
    EXPECT_EQ(rows[1][kNoteColumn], std::string(kPreviousFileText) + before);
    EXPECT_EQ(rows[1][1], "");
    all.insert(all.end(), rows.begin() + 2, rows.end());
    before = name;
  }
  EXPECT_EQ(all.back()[kNoteColumn], kRecordEndText);
  all.pop_back();
  const std::uint32_t first = static_cast<std::uint32_t>(std::stoul(all.front()[1]));
  all.insert(all.begin(), CsvRow{});  // WalkTicks starts after a header
  const TickWalk walk = WalkTicks(all, first);
  EXPECT_EQ(walk.lost, 0u);
  EXPECT_EQ(walk.next, kTicks);
  EXPECT_TRUE(walk.notes.empty());
}

}  // namespace
}  // namespace vfd::testing
