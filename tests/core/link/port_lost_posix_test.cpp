// A USB adapter pulled out and plugged in again, played by a pseudo-terminal whose far end
// is closed, its link removed, and a new one put at the same path (a link, as a
// /dev/serial/by-id name is).
// The panel logic runs on headless controls against a simulated drive, its ticks recorded.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/reply_frame.h"
#include "doubles/memory_form.h"
#include "engine/panel/command_catalogue.h"
#include "engine/panel/port_texts.h"
#include "engine/panel/run_commands.h"
#include "programs/sim/server.h"
#include "services/record/record_csv.h"
#include "services/record/record_notes.h"
#include "services/record/record_texts.h"
#include "services/record/run_record.h"
#include "ui/form/main_form.h"
#include "util/pty_pair.h"
#include "util/ticks_until.h"

namespace vfd::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kStartSwitch = 1;  // latched: the motor runs while it is on
constexpr int kJog = 4;          // a pulse that turns the motor while it lasts
constexpr int kDcBrake = 10;     // latched; its off starts nothing

class PortLost : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/port_lost_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    link_ = folder_ / "usb-adapter-if00";
    PlugIn();
    main_.emplace(form_.Controls(), port_, FormOptions{link_.string(), ","});
    main_->FormCreate();
    main_->SetClock([this] { return now_; });
    auto record = RunRecord::Create((folder_ / "run.csv").string());
    ASSERT_TRUE(record) << record.Reason();
    record_ = std::move(*record);
    main_->AddTickObserver([this](const TickReport& r) {
      record_->Write(r);
      events_.insert(events_.end(), r.portEvents.begin(), r.portEvents.end());
    });
  }

  void TearDown() override {
    main_.reset();
    record_.reset();
    fs::remove_all(folder_);
  }

  // A new adapter: a new pseudo-terminal, with a drive, behind the same link.
  void PlugIn() {
    server_.reset();
    pty_.emplace();
    server_.emplace(pty_->master(), sim::DriveConfig{});
    const fs::path next = folder_ / "next";
    fs::create_symlink(pty_->path(), next);
    fs::rename(next, link_);
  }

  // The adapter gone, and its link with it, as udev removes a /dev/serial/by-id name: the
  // number of the closed pseudo-terminal may be another test's new one at once.
  void PullOut() {
    server_.reset();
    pty_.reset();
    fs::remove(link_);
  }

  // One tick 100 ms after the last; while a drive is plugged in, it answers the request.
  void Tick() {
    now_ += 100ms;
    form_.Timer1.Fire();
    if (!server_) return;
    const std::size_t before = server_->Requests().size();
    for (int round = 0; round < 4 && server_->Requests().size() == before; ++round) {
      server_->ServeOnce(20ms);
    }
    if (server_->Requests().size() > before) pty_->WaitQueuedOnSlave(kReplyLength);
  }

  // Ticks until `done` holds, at most `limit` of them; the ticks it took.
  template <typename Done>
  int TicksUntil(Done done, int limit) {
    return testing::TicksUntil([this] { Tick(); }, done, limit);
  }

  std::uint32_t Replies() const { return main_->State().replyCounter; }

  fs::path folder_;
  fs::path link_;
  std::optional<PtyPair> pty_;
  std::optional<sim::Server> server_;
  MemoryForm form_;
  std::vector<std::string> messages_;
  SerialPort port_{[this](const OpenFailure& failure) { messages_.emplace_back(failure.text); }};
  std::optional<MainForm> main_;
  std::chrono::steady_clock::time_point now_{};
  std::unique_ptr<RunRecord> record_;
  std::vector<PortEvent> events_;
};

TEST_F(PortLost, IsShownAndRecordedThenPollingResumesAndNothingIsSwitchedOn) {
  Tick();
  form_.CheckBoxN(kDcBrake).UserClick();
  for (int i = 0; i < 5; ++i) Tick();
  ASSERT_GE(Replies(), 3u);
  ASSERT_EQ(main_->Cycle().SentState(kDcBrake), 1);
  const std::string shownName = form_.StatusBar1.PanelText(0);

  PullOut();
  // Seen within a second: by the first tick that finds the line hung up.
  EXPECT_LE(TicksUntil([&] { return main_->Cycle().Port().Lost(); }, 10), 2);
  EXPECT_EQ(form_.StatusBar1.PanelText(0), kPortLostPanelText);
  EXPECT_TRUE(form_.Label2.Greyed());
  EXPECT_NE(form_.StatusBar1.PanelToolTip(0).find("elveszett"), std::string::npos);
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].kind, PortEvent::Kind::kLost);

  // While the line is down the operator switches the motor on and the brake off.
  form_.CheckBoxN(kStartSwitch).UserClick();
  form_.CheckBoxN(kJog).UserClick();
  form_.CheckBoxN(kDcBrake).UserClick();
  // Three seconds without the device: an attempt to open it a second, no more, and no
  // message for any of them.
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_EQ(main_->Cycle().Port().Attempts(), 3);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(events_.size(), 1u);

  PlugIn();
  const std::uint32_t repliesBefore = Replies();
  // Polling goes on within a second of the device's return.
  EXPECT_LE(TicksUntil([&] { return Replies() > repliesBefore; }, 20), 11);
  EXPECT_EQ(form_.StatusBar1.PanelText(0), shownName);
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[1].kind, PortEvent::Kind::kBack);
  EXPECT_GE(events_[1].gap, 3000ms);
  const std::vector<std::string> received = form_.Memo2.All();
  EXPECT_TRUE(std::ranges::any_of(
      received, [](const std::string& line) { return line.starts_with("-- A port újra nyitva"); }));
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_FALSE(form_.Label2.Greyed());

  // What went out after the return: the brake's off, idle polls, and nothing switched on.
  const std::vector<sim::Request> requests = server_->Requests();
  ASSERT_FALSE(requests.empty());
  for (const sim::Request& request : requests) EXPECT_FALSE(request.IsOn()) << int(request.command);
  EXPECT_EQ(requests.front().command, CommandNumber(kDcBrake, 0));
  EXPECT_FALSE(form_.CheckBoxN(kStartSwitch).Checked());
  EXPECT_FALSE(form_.CheckBoxN(kJog).Checked());

  // The record: every line whole, the loss and the return among them.
  record_->Close();
  int cut = 0;
  const std::vector<CsvRow> rows = ParseCsv(ReadWhole((folder_ / "run.csv").string()), &cut);
  EXPECT_EQ(cut, 0);
  std::vector<std::string> notes;
  for (const CsvRow& row : rows) {
    EXPECT_EQ(row.size(), kRecordColumns.size());
    if (row.size() > kNoteColumn && row[kNoteColumn].starts_with("a port")) {
      notes.push_back(row[kNoteColumn]);
    }
  }
  EXPECT_EQ(notes,
            (std::vector<std::string>{PortEventText(events_[0]), PortEventText(events_[1])}));
  EXPECT_EQ(notes[0], std::string(kPortLostText) + link_.string());
}

TEST_F(PortLost, AStopAskedForWhileTheLineWasDownGoesOutWhenItIsBack) {
  Tick();
  Tick();
  PullOut();
  ASSERT_LE(TicksUntil([&] { return main_->Cycle().Port().Lost(); }, 10), 2);
  form_.CheckBoxN(kStartSwitch).UserClick();
  form_.CheckBoxN(kStopBox).UserClick();
  PlugIn();
  ASSERT_LE(TicksUntil([&] { return !main_->Cycle().Port().Lost(); }, 20), 11);
  Tick();
  const std::vector<sim::Request> requests = server_->Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().command, 0x40 | CommandNumber(kStopBox, 0)) << "Stop on";
  EXPECT_FALSE(form_.CheckBoxN(kStartSwitch).Checked());
  for (const sim::Request& request : requests) {
    EXPECT_NE(request.Number(), static_cast<unsigned>(CommandNumber(kStartSwitch, 0)));
  }
}

// The way out while the adapter is away: the stop waits for it, goes out once it is back, and
// the note for the record says which it was.
TEST_F(PortLost, TheStopOnTheWayOutGoesOutWhenTheLineIsBackAndSaysSo) {
  Tick();
  form_.CheckBoxN(kStartSwitch).UserClick();
  Tick();
  ASSERT_EQ(main_->Cycle().SentState(kStartSwitch), 1);
  PullOut();
  ASSERT_LE(TicksUntil([&] { return main_->Cycle().Port().Lost(); }, 10), 2);

  int stopped = 0;
  main_->Stop().StopForExit([&] { ++stopped; });
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(main_->Stop().ExitNote(), kExitStopPortLostText);

  PlugIn();
  EXPECT_LE(TicksUntil([&] { return stopped == 1; }, 20), 15) << "within the bound";
  const std::vector<sim::Request> requests = server_->Requests();
  std::vector<std::pair<unsigned, bool>> commands;
  for (const sim::Request& r : requests) {
    if (!r.IsIdlePoll()) commands.emplace_back(r.Number(), r.IsOn());
  }
  const std::vector<std::pair<unsigned, bool>> expected{
      {kStartSwitch, false}, {kStopBox, true}, {kStopBox, false}};
  EXPECT_EQ(commands, expected);
  EXPECT_EQ(main_->Stop().ExitNote(), kExitStopSentText);
}

TEST_F(PortLost, AChosenPortTakesThePollingBetweenTwoTicks) {
  Tick();
  Tick();
  Tick();
  PtyPair second;
  sim::Server drive(second.master(), sim::DriveConfig{});
  const std::uint32_t ticks = main_->State().tickCounter;
  main_->ChoosePort(second.path());
  Tick();
  drive.ServeOnce(200ms);
  ASSERT_EQ(drive.Requests().size(), 1u);
  EXPECT_EQ(main_->State().tickCounter, ticks + 1);
  EXPECT_EQ(form_.StatusBar1.PanelText(0), second.path());
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0], (PortEvent{PortEvent::Kind::kChosen, second.path(), true}));
  // The first port hears nothing more.
  const std::size_t first = server_->Requests().size();
  Tick();
  server_->ServeOnce(50ms);
  EXPECT_EQ(server_->Requests().size(), first);
}

}  // namespace
}  // namespace vfd::testing
