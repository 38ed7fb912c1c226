// The record's file: created before the first tick, every line in it in order and whole, a
// failure to write told once each time it starts, and the ticks it cost named in the file
// when writing goes again.

#include "services/record/run_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "record_csv.h"
#include "record_files.h"
#include "services/record/record_notes.h"
#include "services/record/record_texts.h"
#include "util/frames.h"

namespace vfd::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kTick = 1;
constexpr std::size_t kResult = kNoteColumn;

TEST(RunRecord, AFileThatCannotBeCreatedGivesTheReasonInWords) {
  auto record = RunRecord::Create("/nonexistent-dir/run.csv");
  ASSERT_FALSE(record);
  EXPECT_EQ(record.Reason(),
            "a futási napló nem hozható létre: /nonexistent-dir/run.csv: nincs ilyen mappa");
}

TEST(RunRecord, EveryLineInOrderThenTheEnd) {
  TempFolder folder;
  const std::string path = folder / "run.csv";
  auto now = std::chrono::system_clock::from_time_t(1765791737);
  auto record = RunRecord::Create(path, {}, [&] { return now; });
  ASSERT_TRUE(record) << record.Reason();
  const Bytes idle = RequestBytes(1, 2, 0, 0, 0);
  for (std::uint32_t tick = 0; tick < 5; ++tick) {
    TickReport report;
    report.tick = tick;
    if (tick > 0) report.sent = idle;
    if (tick == 3) report.link = LinkEvent{LinkEvent::Kind::kSilent, 10};
    (*record)->Write(report);
    now += 100ms;
    // Read while the record is still open: nothing waits in a buffer once it is written.
    ASSERT_TRUE((*record)->WaitUntilWritten(10s));
    int cut = 0;
    const auto rows = ParseCsv(ReadWhole(path), &cut);
    EXPECT_EQ(cut, 0);
    ASSERT_EQ(rows.size(), tick + 2 + (tick >= 3 ? 1u : 0u)) << "after tick " << tick;
    EXPECT_EQ(rows.front()[0], kRecordColumns[0]);
    EXPECT_EQ(rows.back()[kTick], std::to_string(tick));
  }
  (*record)->Close();  // at 09:42:17.500
  const auto rows = ParseCsv(ReadWhole(path));
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[4][kResult], "nem jött semmi");
  EXPECT_EQ(rows[5][kResult], "a hajtás nem válaszol; még nem válaszolt");
  EXPECT_EQ(rows[5][kMissedColumn], "10");
  // The record's own last line: the time it ended, no tick, its text where a result goes.
  CsvRow end(kRecordColumns.size());
  end[kTimeColumn] = LocalTimeText()(now);
  end[kResultColumn] = "a napló vége";
  EXPECT_EQ(rows[7], end);
  EXPECT_EQ(ReadWhole(path).substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ((*record)->TakeMessages(), std::vector<std::string>{});
  const RecordCounts counts = (*record)->Counts();
  EXPECT_EQ(counts.ticks, 5u);
  EXPECT_EQ(counts.written, 5u);
}

TEST(RunRecord, ANoteFollowsTheNextTicksLineOnce) {
  TempFolder folder;
  const std::string path = folder / "run.csv";
  auto record = RunRecord::Create(path);
  ASSERT_TRUE(record) << record.Reason();
  TickReport report;
  (*record)->Write(report);
  (*record)->Note("MQTT: a bróker elérhető; eddig 12 érték elveszett");
  report.tick = 1;
  (*record)->Write(report);
  report.tick = 2;
  (*record)->Write(report);
  (*record)->Close();
  const auto rows = ParseCsv(ReadWhole(path));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[2][kTick], "1");
  EXPECT_EQ(rows[3][kTick], "");
  EXPECT_EQ(rows[3][kResult], "MQTT: a bróker elérhető; eddig 12 érték elveszett");
  EXPECT_EQ(rows[4][kTick], "2");
  EXPECT_EQ((*record)->Counts().written, 3u);
}

TEST(RunRecord, ANoteGivenOnceIsWrittenOnceAndOneAfterTheLastTickBeforeTheEnd) {
  TempFolder folder;
  const std::string path = folder / "run.csv";
  auto record = RunRecord::Create(path);
  ASSERT_TRUE(record) << record.Reason();
  TickReport report;
  for (std::uint32_t tick = 0; tick < 3; ++tick) {
    (*record)->NoteOnce("a szabványos kimenet sorai elvesznek: senki sem olvassa");
    report.tick = tick;
    (*record)->Write(report);
  }
  // After the last tick, as a run's last line printed is: no tick writes it, the end does.
  (*record)->NoteOnce("a szabványos hibakimenet sorai elvesznek: megtelt a lemez");
  (*record)->NoteOnce("a szabványos kimenet sorai elvesznek: senki sem olvassa");
  (*record)->Close();
  const auto rows = ParseCsv(ReadWhole(path));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[1][kTick], "0");
  EXPECT_EQ(rows[2][kResult], "a szabványos kimenet sorai elvesznek: senki sem olvassa");
  EXPECT_EQ(rows[3][kTick], "1");
  EXPECT_EQ(rows[4][kTick], "2");
  EXPECT_EQ(rows[5][kResult], "a szabványos hibakimenet sorai elvesznek: megtelt a lemez");
  EXPECT_EQ(rows[5][kTick], "");
  EXPECT_EQ(rows[6][kResult], "a napló vége");
}

TEST(LostOutputText, NamesTheStreamAndTheCause) {
  const struct {
    StandardStream stream;
    int error;
    std::string_view text;
  } cases[] = {
      {StandardStream::kOutput, EPIPE, "a szabványos kimenet sorai elvesznek: senki sem olvassa"},
      {StandardStream::kError, ENOSPC, "a szabványos hibakimenet sorai elvesznek: megtelt a lemez"},
      {StandardStream::kOutput, EIO,
       "a szabványos kimenet sorai elvesznek: a terminál vagy a kapcsolat megszakadt"},
      {StandardStream::kError, EAGAIN,
       "a szabványos hibakimenet sorai elvesznek: az olvasója lemaradt"},
  };
  for (const auto& c : cases) EXPECT_EQ(LostOutputText(c.stream, c.error), c.text);
}

TEST(RunRecord, ADeviceThatIsAlwaysFullIsToldOnceAndEveryTickCounted) {
  // Every write to /dev/full fails as on a full disk, the header's first.
  auto record = RunRecord::Create("/dev/full");
  ASSERT_TRUE(record) << record.Reason();
  WriteTicks(**record, 0, 19);
  ASSERT_TRUE((*record)->WaitUntilWritten(10s));
  EXPECT_EQ(
      (*record)->TakeMessages(),
      std::vector<std::string>{"a futási napló írása nem sikerült: /dev/full: megtelt a lemez"});
  const RecordCounts counts = (*record)->Counts();
  EXPECT_EQ(counts.failed, 20u);
  EXPECT_EQ(counts.written, 0u);
  (*record)->Close();
  EXPECT_EQ((*record)->TakeMessages(),
            std::vector<std::string>{"a futási napló utolsó sorai nem kerültek ki: /dev/full: "
                                     "kimaradt a naplóból 20 ütem: 0–19"});
}

TEST(LostTicks, NamedWithTheirCountAndRange) {
  const struct {
    std::vector<std::uint32_t> ticks;
    std::string_view text;
  } cases[] = {
      {{7}, "kimaradt a naplóból 1 ütem: 7"},
      {{120, 121, 122}, "kimaradt a naplóból 3 ütem: 120–122"},
      {{9, 3, 5}, "kimaradt a naplóból 3 ütem: 3–9"},  // two runs of losses together
  };
  for (const auto& c : cases) {
    LostTicks lost;
    for (const std::uint32_t tick : c.ticks) lost.Add(tick);
    EXPECT_EQ(LostTicksText(lost), c.text);
  }
}

// A small filesystem of its own, which the test fills and empties again.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "cannot mount a small filesystem here (needs root and CAP_SYS_ADMIN): "
                   << std::strerror(errno);
    }
    mounted_ = true;
  }
  void TearDown() override {
    record_.reset();
    if (mounted_) umount2(folder_.path().c_str(), MNT_DETACH);
  }

  // Takes every byte left on the filesystem.
  void Fill() {
    const int fd = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, "x", 1) > 0) {
    }
    close(fd);
  }
  void Empty() { ASSERT_EQ(unlink((folder_ / "filler").c_str()), 0); }

  std::vector<CsvRow> Rows() {
    int cut = 0;
    auto rows = ParseCsv(ReadWhole(folder_ / "run.csv"), &cut);
    EXPECT_EQ(cut, 0) << "a half line in the file";
    return rows;
  }

  TempFolder folder_;
  bool mounted_ = false;
  std::unique_ptr<RunRecord> record_;
};

TEST_F(FullDisk, NoHalfLineEachFailureToldAndTheLostTicksNamedWhenThereIsRoom) {
  auto created = RunRecord::Create(folder_ / "run.csv");
  ASSERT_TRUE(created) << created.Reason();
  record_ = std::move(*created);
  WriteTicks(*record_, 0, 9);
  ASSERT_TRUE(record_->WaitUntilWritten(10s));

  // Full: the lines that fit in the file's last block go in, the rest are lost.
  Fill();
  WriteTicks(*record_, 10, 409);
  ASSERT_TRUE(record_->WaitUntilWritten(10s));
  const std::string failure =
      "a futási napló írása nem sikerült: " + (folder_ / "run.csv") + ": megtelt a lemez";
  EXPECT_EQ(record_->TakeMessages(), std::vector<std::string>{failure});
  const std::uint64_t lost = record_->Counts().failed;
  ASSERT_GT(lost, 0u);
  EXPECT_EQ(Rows().size(), 1 + 410 - lost);

  // Room again: the next line says which ticks are missing, and the user is told.
  Empty();
  WriteTicks(*record_, 410, 419);
  ASSERT_TRUE(record_->WaitUntilWritten(10s));
  const TickWalk walk = WalkTicks(Rows());
  EXPECT_EQ(walk.lost, lost);
  EXPECT_EQ(walk.written, 420 - lost);
  EXPECT_EQ(walk.next, 420u);
  // Once full, every line after it was lost: one line names them all.
  const std::string note = "kimaradt a naplóból " + std::to_string(lost) +
                           " ütem: " + std::to_string(410 - lost) + "–409";
  EXPECT_NE(ReadWhole(folder_ / "run.csv").find(note), std::string::npos) << note;
  EXPECT_EQ(record_->TakeMessages(),
            std::vector<std::string>{"a futási napló írása újra sikerül: " + (folder_ / "run.csv") +
                                     ": " + note});

  // Full once more: told again.
  Fill();
  WriteTicks(*record_, 420, 819);
  ASSERT_TRUE(record_->WaitUntilWritten(10s));
  EXPECT_EQ(record_->TakeMessages(), std::vector<std::string>{failure});
  Rows();
}

}  // namespace
}  // namespace vfd::testing
