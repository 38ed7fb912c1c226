// A record into a pipe (a FIFO): a pipe nobody reads yet does not hold up the start, a
// reader that stops reading holds up no tick, and a reader that leaves ends the record, not
// the program.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "record_csv.h"
#include "record_files.h"
#include "services/record/record_texts.h"
#include "services/record/run_record.h"

namespace vfd::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kTick = 1;
constexpr std::size_t kResult = kNoteColumn;

class RecordPipe : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0); }
  void TearDown() override {
    record_.reset();
    if (reader_ >= 0) close(reader_);
  }

  void OpenReader() {
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader_, 0);
  }
  void Create(RecordLimits limits = {}) {
    auto created = RunRecord::Create(path_, limits);
    ASSERT_TRUE(created) << created.Reason();
    record_ = std::move(*created);
  }
  // Reads what the pipe holds until it holds `rows` rows, or ten seconds have passed.
  std::vector<CsvRow> ReadRows(std::size_t rows) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (ParseCsv(read_).size() < rows && std::chrono::steady_clock::now() < deadline) {
      ReadSome(10ms);
    }
    return ParseCsv(read_);
  }
  // Reads until the writer closes its end.
  void ReadToEnd() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (ReadSome(10ms) != 0 && std::chrono::steady_clock::now() < deadline) {
    }
  }
  // -1 when nothing came in time, 0 at the end, else the count read.
  ssize_t ReadSome(std::chrono::milliseconds wait) {
    pollfd ready{reader_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return -1;
    char buffer[65536];
    const ssize_t n = read(reader_, buffer, sizeof buffer);
    if (n > 0) read_.append(buffer, static_cast<std::size_t>(n));
    return n < 0 ? -1 : n;
  }

  TempFolder folder_;
  std::string path_ = folder_ / "run.pipe";
  int reader_ = -1;
  std::string read_;
  std::unique_ptr<RunRecord> record_;
};

TEST_F(RecordPipe, NobodyReadingYetHoldsUpNothingAndTheRecordStartsWithItsReader) {
  Create();  // would wait for a reader if it opened the pipe as a file is opened
  EXPECT_EQ(WaitForMessage(*record_, "még nem olvassa"),
            std::vector<std::string>{"a futási napló csövét még nem olvassa senki, a napló akkor "
                                     "indul, amikor valaki olvasni kezdi: " +
                                     path_});
  WriteTicks(*record_, 0, 2);
  OpenReader();
  const auto rows = ReadRows(4);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], kRecordColumns[0]);
  for (std::uint32_t tick = 0; tick < 3; ++tick)
    EXPECT_EQ(rows[1 + tick][kTick], std::to_string(tick));
  record_->Close();
  ReadToEnd();
  int cut = 0;
  EXPECT_EQ(ParseCsv(read_, &cut).back()[kResult], kRecordEndText);
  EXPECT_EQ(cut, 0);
}

TEST_F(RecordPipe, AReaderThatLeavesEndsTheRecordWithAMessage) {
  OpenReader();
  Create();
  WriteTicks(*record_, 0, 4);
  ASSERT_EQ(ReadRows(6).size(), 6u);
  close(reader_);
  reader_ = -1;
  // Without its signal held back, the first write after this would end the test program.
  WriteTicks(*record_, 5, 9);
  EXPECT_EQ(WaitForMessage(*record_, "már nem olvassa"),
            std::vector<std::string>{
                "a futási napló csövét már nem olvassa senki, a napló véget ért: " + path_});
  const std::uint64_t ticks = record_->Counts().ticks;
  WriteTicks(*record_, 10, 19);  // the record has ended: these are not even taken
  record_->Close();
  EXPECT_EQ(record_->Counts().ticks, ticks);
  EXPECT_EQ(record_->TakeMessages(), std::vector<std::string>{});
}

TEST_F(RecordPipe, AReaderThatStopsReadingHoldsUpNoTickAndTheLossIsCountedAndNamed) {
  OpenReader();
  Create({.queueBytes = 4096});
  // The pipe's buffer fills, then the queue: the ticks after that are lost, and counted.
  constexpr std::uint32_t kTicks = 5000;
  WriteTicks(*record_, 0, kTicks - 1);
  const RecordCounts stalled = record_->Counts();
  EXPECT_EQ(stalled.ticks, kTicks);
  ASSERT_GT(stalled.dropped, 0u);
  EXPECT_EQ(stalled.failed, 0u);

  // Reading again: the queued lines, then the loss with the next tick, then the end.
  std::thread reading([this] { ReadToEnd(); });
  EXPECT_TRUE(record_->WaitUntilWritten(10s));
  WriteTicks(*record_, kTicks, kTicks);
  EXPECT_TRUE(record_->WaitUntilWritten(10s));
  record_->Close();
  reading.join();

  int cut = 0;
  const TickWalk walk = WalkTicks(ParseCsv(read_, &cut));
  EXPECT_EQ(cut, 0);
  const RecordCounts counts = record_->Counts();
  EXPECT_EQ(counts.dropped, stalled.dropped) << "nothing more lost once it was read again";
  EXPECT_EQ(walk.lost, counts.dropped);
  EXPECT_EQ(walk.written, counts.written);
  EXPECT_EQ(walk.next, kTicks + 1);
  EXPECT_EQ(walk.notes, std::vector<std::string>{std::string(kRecordEndText)});
}

}  // namespace
}  // namespace vfd::testing
