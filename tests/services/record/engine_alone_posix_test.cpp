// The engine of the panel on its own, as the gateway runs it: no control, no window and no
// toolkit in this program. A simulated drive on a pseudo-terminal answers; the run is watched
// and recorded; the operator's start reaches the drive, and the stop stops it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/protocol/display_tables.h"
#include "engine/panel/panel_engine.h"
#include "engine/panel/run_commands.h"
#include "programs/sim/server.h"
#include "record_csv.h"
#include "services/record/run_record.h"
#include "util/pty_pair.h"
#include "util/served_tick.h"
#include "util/temporary_file.h"

namespace vfd::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kStartSwitch = 1;  // "Start Kapcsoló"

class EngineAlone : public ::testing::Test {
 protected:
  void SetUp() override {
    auto record = RunRecord::Create(path_);
    ASSERT_TRUE(record) << record.Reason();
    record_ = std::move(*record);
    engine_.Cycle().SetClock([this] { return now_; });
    engine_.Cycle().AddTickObserver([this](const TickReport& r) { record_->Write(r); });
    engine_.Watched().Add({1, DriveType::kNbe, kStateWordParameter});
    engine_.Start();
  }

  // One tick 100 ms after the last, the drive answering what it sent.
  void Tick() {
    now_ += 100ms;
    ServeOneTick(server_, pty_, engine_.State().tickCounter, [this] { engine_.Tick(); });
  }

  bool Runs() {
    return server_.WithModel([](const sim::DriveModel& model) { return model.IsRunning(); });
  }

  PtyPair pty_;
  sim::Server server_{pty_.master(), sim::DriveConfig{}};
  SerialPort port_{[](const OpenFailure& failure) { ADD_FAILURE() << failure.text; }};
  PanelEngine engine_{port_, FormOptions{pty_.path(), ","}};
  std::chrono::steady_clock::time_point now_{};
  const TemporaryFile file_;
  const std::string& path_ = file_.Path();
  std::unique_ptr<RunRecord> record_;
};

TEST_F(EngineAlone, StartsWhatTheOperatorWantsWatchesRecordsAndStops) {
  OperatorWants& wants = engine_.Wants();
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(wants.AddressIndex(), 0) << "the first tick selects address 1";
  EXPECT_EQ(wants.ParameterIndex(), 2) << "and the frequency";
  EXPECT_FALSE(Runs()) << "nothing started without the operator";

  wants.SetCommand(kStartSwitch, true);
  Tick();
  EXPECT_EQ(engine_.Cycle().SentState(kStartSwitch), 1);
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_TRUE(Runs());
  EXPECT_TRUE(engine_.Stop().RunCommanded());
  const auto watched = engine_.Watched().Rows();
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_TRUE(watched.front().value.has_value()) << "the state word came in an idle slot";

  engine_.Stop().Stop();
  EXPECT_FALSE(wants.Command(kStartSwitch));
  EXPECT_TRUE(wants.Command(kStopBox));
  for (int i = 0; i < 40; ++i) Tick();
  EXPECT_FALSE(wants.Command(kStopBox)) << "the stop's pulse ended";
  EXPECT_EQ(engine_.Cycle().SentState(kStartSwitch), 0);
  EXPECT_FALSE(Runs());
  EXPECT_FALSE(engine_.Stop().RunCommanded());

  // The record holds every tick, the start and the stop among them, each as the drive got it.
  record_->Close();
  int cut = 0;
  const auto rows = ParseCsv(ReadWhole(path_), &cut);
  EXPECT_EQ(cut, 0);
  const std::vector<sim::Request> requests = server_.Requests();
  const auto sent = [&](int command) {
    return std::count_if(requests.begin(), requests.end(),
                         [&](const sim::Request& r) { return r.command == command; });
  };
  EXPECT_EQ(rows.size(), 2 + requests.size() + 1) << "header, first tick, a row a request, end";
  EXPECT_EQ(sent(0x40 | kStartSwitch), 1);
  EXPECT_EQ(sent(0x40 | kStopBox), 1);
  EXPECT_EQ(sent(kStopBox), 1) << "the stop released";
}

}  // namespace
}  // namespace vfd::testing
