// A run of the panel logic against the simulated drive, recorded and read back: every line
// parsed, every accepted value the one the drive sent, every refused read with its reason;
// and a drive that falls silent and answers again, in the record and on the reply label.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/base/local_time_text.h"
#include "core/protocol/hex_line.h"
#include "core/protocol/reply_text.h"
#include "doubles/memory_form.h"
#include "programs/sim/request_parser.h"
#include "programs/sim/server.h"
#include "record_csv.h"
#include "services/record/record_texts.h"
#include "services/record/run_record.h"
#include "ui/form/main_form.h"
#include "util/frames.h"
#include "util/pty_pair.h"
#include "util/served_tick.h"

namespace vfd::testing {
namespace {

using namespace std::chrono_literals;

std::string HexText(std::span<const std::uint8_t> bytes) {
  std::string text = HexLine(bytes);
  if (!text.empty()) text.pop_back();
  return text;
}

// The panel logic on headless controls, its port on a pseudo-terminal whose other end a
// simulated drive serves, its ticks recorded. Each tick waits until the drive has answered
// the request it sent and the answer is there to read, so a run goes the same every time.
class RecordedRun : public ::testing::Test {
 protected:
  void Start(sim::ServerOptions options) {
    char name[] = "/tmp/recorded_run_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = name;
    server_.emplace(pty_.master(), sim::DriveConfig{}, options);
    main_.emplace(form_.Controls(), port_, FormOptions{pty_.path(), ","});
    main_->FormCreate();
    main_->SetClock([this] { return now_; });
    auto record = RunRecord::Create(path_);
    ASSERT_TRUE(record) << record.Reason();
    record_ = std::move(*record);
    main_->AddTickObserver([this](const TickReport& r) { record_->Write(r); });
  }

  void TearDown() override {
    main_.reset();
    record_.reset();
    if (!path_.empty()) std::remove(path_.c_str());
  }

  // One tick 100 ms after the last; what the drive answered to the request it sent, if
  // it answered.
  std::optional<sim::SentReply> Tick() {
    now_ += 100ms;
    const std::uint32_t tick = main_->State().tickCounter;
    auto reply = ServeOneTick(*server_, pty_, tick, [this] { form_.Timer1.Fire(); });
    if (tick > 0) {
      EXPECT_EQ(server_->Requests().size(), tick);
    }
    return reply;
  }

  // The rows of the closed record, less its last line, which says that it ended.
  std::vector<CsvRow> Rows() {
    record_->Close();
    EXPECT_EQ(record_->TakeMessages(), std::vector<std::string>{});
    int cut = 0;
    auto rows = ParseCsv(ReadWhole(path_), &cut);
    EXPECT_EQ(cut, 0);
    EXPECT_EQ(rows.back().at(kResultColumn), kRecordEndText);
    rows.pop_back();
    return rows;
  }

  PtyPair pty_;
  std::optional<sim::Server> server_;
  MemoryForm form_;
  SerialPort port_{[](const OpenFailure& failure) { ADD_FAILURE() << failure.text; }};
  std::optional<MainForm> main_;
  std::chrono::steady_clock::time_point now_{};
  std::string path_;
  std::unique_ptr<RunRecord> record_;
};

TEST_F(RecordedRun, DropsAndWrongAddressesEachWithItsReasonAndEveryValueAsSent) {
  sim::ServerOptions options;
  options.faults.dropPercent = 15;
  options.faults.wrongAddress = true;
  options.faults.sharePercent = 15;
  options.faults.seed = 7;
  Start(options);
  constexpr std::uint32_t kTicks = 300;
  std::vector<std::optional<sim::SentReply>> answers;  // [k]: the answer to tick k's request
  for (std::uint32_t k = 0; k < kTicks; ++k) {
    answers.push_back(Tick());
    // The operator at work: the value asked for changes now and then.
    if (k % 40 == 39) form_.ComboBox1.UserSelect(static_cast<int>(k / 40 % 5));
  }

  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1 + kTicks) << "a header and one row per tick, no link event";
  int accepted = 0, dropped = 0, wrongAddress = 0;
  for (std::uint32_t k = 0; k < kTicks; ++k) {
    const CsvRow& row = rows[1 + k];
    SCOPED_TRACE("tick " + std::to_string(k));
    ASSERT_EQ(row.size(), kRecordColumns.size());
    EXPECT_EQ(row[kTimeColumn].size(), LocalTimeText::kLength) << row[kTimeColumn];
    EXPECT_EQ(row[kTickColumn], std::to_string(k));
    if (k == 0) {
      EXPECT_EQ(row[kSentColumn], "");
      EXPECT_EQ(row[kResultColumn], "port megnyitása");
      continue;
    }
    // What was sent is what the drive received.
    const auto request = sim::DecodeRequest(Hex(row[kSentColumn]));
    ASSERT_TRUE(request) << row[kSentColumn];
    EXPECT_EQ(request->command, server_->Requests()[k - 1].command);
    EXPECT_EQ(request->parameter, server_->Requests()[k - 1].parameter);
    // The decoded columns name the drive and the value that the drive itself read.
    EXPECT_EQ(row[kAddressColumn], std::to_string(server_->Requests()[k - 1].address));
    EXPECT_EQ(row[kRequestedParameterColumn], std::to_string(request->parameter));
    if (k == 1) {
      EXPECT_EQ(row[kResultColumn], "nem jött semmi");
      continue;
    }
    const std::optional<sim::SentReply>& answer = answers[k - 1];
    if (!answer) {
      ++dropped;
      EXPECT_EQ(row[kReadColumn], "");
      EXPECT_EQ(row[kResultColumn], "nem jött semmi");
      continue;
    }
    EXPECT_EQ(row[kReadColumn], HexText(answer->frame));
    if (answer->wrongAddress) {
      ++wrongAddress;
      EXPECT_EQ(row[kResultColumn], "rossz cím");
      EXPECT_EQ(row[kRawColumn], "");
      continue;
    }
    ++accepted;
    const Reply sent = DecodeReply(answer->frame);
    EXPECT_EQ(row[kResultColumn], "elfogadva");
    EXPECT_EQ(row[kParameterColumn], std::to_string(sent.parameter));
    EXPECT_EQ(row[kRawColumn], std::to_string(sent.value));
    EXPECT_EQ(row[kShownColumn], ReplyText(sent, DriveType::kNbe, ","));
    const auto quantity = QuantityOf(sent, DriveType::kNbe, ",");
    EXPECT_EQ(row[kValueColumn], quantity ? quantity->number : "");
    EXPECT_EQ(row[kChecksumColumn], "egyezik");
  }
  EXPECT_GT(dropped, 10);
  EXPECT_GT(wrongAddress, 10);
  EXPECT_GT(accepted, 150);
}

TEST_F(RecordedRun, ASilentDriveGreysTheLabelUntilItAnswersAgain) {
  sim::ServerOptions options;
  options.faults.silentAfter = 20;  // requests 21 to 50 go unanswered
  options.faults.silentFor = 30;
  Start(options);
  // Ticks 2 to 21 read the answers to requests 1 to 20; ticks 22 to 51 read nothing.
  for (std::uint32_t k = 0; k <= 30; ++k) Tick();
  const std::string shown = form_.Label2.Caption();
  EXPECT_FALSE(form_.Label2.Greyed()) << "nine ticks and 0.9 s without a reply";
  Tick();  // tick 31: ten ticks and 1 s
  EXPECT_TRUE(form_.Label2.Greyed());
  EXPECT_EQ(form_.Label2.Caption(), shown) << "the last value stays, greyed";
  for (std::uint32_t k = 32; k <= 51; ++k) Tick();
  EXPECT_TRUE(form_.Label2.Greyed());
  Tick();  // tick 52 reads the answer to request 51
  EXPECT_FALSE(form_.Label2.Greyed());
  for (int k = 0; k < 5; ++k) Tick();

  const auto rows = Rows();
  std::vector<CsvRow> events;
  for (const CsvRow& row : rows) {
    if (row[kResultColumn].starts_with("a hajtás")) events.push_back(row);
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0][kTickColumn], "31");
  // Since when: the time of the last line with an accepted reply.
  std::string lastAccepted;
  for (const CsvRow& row : rows) {
    if (row[kTickColumn] == "31") break;
    if (row[kResultColumn] == "elfogadva") lastAccepted = row[kTimeColumn];
  }
  ASSERT_FALSE(lastAccepted.empty());
  EXPECT_EQ(events[0][kResultColumn], "a hajtás nem válaszol; utolsó válasza: " + lastAccepted);
  EXPECT_EQ(events[0][kMissedColumn], "10");
  EXPECT_EQ(events[1][kTickColumn], "52");
  EXPECT_EQ(events[1][kResultColumn], "a hajtás újra válaszol");
  EXPECT_EQ(events[1][kMissedColumn], "30");
  // Each event right after the line of its tick.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i][kResultColumn].starts_with("a hajtás")) {
      EXPECT_EQ(rows[i - 1][kTickColumn], rows[i][kTickColumn]);
    }
  }
}

}  // namespace
}  // namespace vfd::testing
