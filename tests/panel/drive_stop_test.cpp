// The stop action and the stop before the program ends, on the headless form: which frames
// the ticks send, in which order, and when the stop counts as done.
#include "panel/drive_stop.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "panel/run_commands.h"
#include "panel_fixture.h"
#include "protocol/display_tables.h"
#include "watch/watch_entry.h"

namespace vfd::testing {
namespace {

constexpr int kStartSwitch = 1;  // "Start Kapcsoló"
constexpr int kDcBrake = 10;     // "DC fék", latched, turns nothing
constexpr int kJog = 4;          // "Kúszás Normál", a pulse

class DriveStopTest : public PanelTest {
 protected:
  // Ticks each box on and lets its frame go out.
  void SwitchOn(const std::vector<int>& boxes) {
    for (int box : boxes) {
      form.CheckBoxN(box).SetChecked(true);
      const SeenFrame frame = TickFrame();
      ASSERT_EQ(frame.number(), box);
      ASSERT_TRUE(frame.on());
    }
  }
};

struct RunningRow {
  const char* what;
  int box;
  bool sendOn;  // a tick after ticking it
  bool untick;  // then unticked again, its off not yet sent
  bool running;
};

TEST_F(DriveStopTest, RunCommandedByTheStateSentOrTheBoxTicked) {
  FirstTick();
  const RunningRow rows[] = {
      {"Start Kapcsoló ticked, not yet sent", kStartSwitch, false, false, true},
      {"Start Kapcsoló sent on", kStartSwitch, true, false, true},
      {"Start Kapcsoló unticked, its off still pending", kStartSwitch, true, true, true},
      {"DC fék sent on", kDcBrake, true, false, false},
      {"Kúszás Normál sent on", kJog, true, false, false},
      {"Stop sent on", kStopBox, true, false, false},
  };
  for (const RunningRow& row : rows) {
    form.CheckBoxN(row.box).SetChecked(true);
    if (row.sendOn) Tick();
    if (row.untick) form.CheckBoxN(row.box).SetChecked(false);
    EXPECT_EQ(main.Stop().RunCommanded(), row.running) << row.what;
    // Back to nothing on and nothing pending for the next row.
    form.CheckBoxN(row.box).SetChecked(false);
    for (int i = 0; i < 2; ++i) Tick();
    pty.ReceiveAvailable();
    ASSERT_FALSE(main.Stop().RunCommanded()) << "after " << row.what;
  }
}

TEST_F(DriveStopTest, StopActionSendsStartOffThenStopOnAndLeavesTheOtherCommands) {
  FirstTick();
  SwitchOn({kStartSwitch, kDcBrake});
  main.Stop().Stop();
  EXPECT_FALSE(form.CheckBoxN(kStartSwitch).Checked());
  EXPECT_TRUE(form.CheckBoxN(kStopBox).Checked());
  EXPECT_TRUE(form.CheckBoxN(kDcBrake).Checked());

  const SeenFrame startOff = TickFrame();
  EXPECT_EQ(startOff.number(), kStartSwitch);
  EXPECT_FALSE(startOff.on());
  EXPECT_FALSE(main.Stop().RunCommanded());
  const SeenFrame stopOn = TickFrame();
  EXPECT_EQ(stopOn.number(), kStopBox);
  EXPECT_TRUE(stopOn.on());
  EXPECT_TRUE(TickFrame().idle()) << "DC fék stays as it was";
  EXPECT_FALSE(main.Stop().Stopping()) << "the stop action alone is no stop for the exit";
}

// A frame expected from a tick: command `number` on or off; number 0 is the idle poll.
struct Expected {
  int number;
  bool on;
};

struct ExitRow {
  const char* what;
  std::vector<int> onBefore;
  std::vector<Expected> frames;  // the last tick's end calls `stopped`
};

void PrintTo(const ExitRow& row, std::ostream* os) {
  *os << row.what;
}

class StopForExitTest : public DriveStopTest, public ::testing::WithParamInterface<ExitRow> {};

TEST_P(StopForExitTest, SendsTheStopAndItsReleaseThenReportsDone) {
  const ExitRow& row = GetParam();
  FirstTick();
  SwitchOn(row.onBefore);
  form.Timer1.SetInterval(5000);
  int stopped = 0;
  main.Stop().StopForExit([&] { ++stopped; });
  EXPECT_EQ(form.Timer1.Interval(), kExitStopInterval);
  for (std::size_t i = 0; i < row.frames.size(); ++i) {
    EXPECT_EQ(stopped, 0) << "done before frame " << i;
    const SeenFrame frame = TickFrame();
    const Expected& expected = row.frames[i];
    if (expected.number == 0) {
      EXPECT_TRUE(frame.idle()) << "frame " << i;
    } else {
      EXPECT_EQ(frame.number(), expected.number) << "frame " << i;
      EXPECT_EQ(frame.on(), expected.on) << "frame " << i;
    }
  }
  EXPECT_EQ(stopped, 1);
  IdleTicks(3);
  EXPECT_EQ(stopped, 1) << "told once";
  EXPECT_FALSE(main.Stop().RunCommanded());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StopForExitTest,
    ::testing::Values(
        ExitRow{"StartSwitchOn", {kStartSwitch}, {{1, false}, {8, true}, {8, false}, {0, false}}},
        ExitRow{"StartSwitchAndDcBrakeOn",
                {kStartSwitch, kDcBrake},
                {{1, false}, {8, true}, {8, false}, {0, false}}},
        ExitRow{"NothingOn", {}, {{8, true}, {8, false}, {0, false}}},
        ExitRow{"StopAlreadySentOn", {kStopBox}, {{0, false}, {8, false}, {0, false}}}),
    [](const ::testing::TestParamInfo<ExitRow>& row) { return std::string(row.param.what); });

TEST_F(DriveStopTest, StopForExitBeforeThePortIsOpenSendsStopAndItsRelease) {
  // Ticked before the first tick, which opens the port and forgets what the boxes were.
  form.CheckBoxN(kStartSwitch).SetChecked(true);
  ASSERT_TRUE(main.Stop().RunCommanded());
  int stopped = 0;
  main.Stop().StopForExit([&] { ++stopped; });
  FirstTick();
  const SeenFrame on = TickFrame();
  EXPECT_EQ(on.number(), kStopBox);
  EXPECT_TRUE(on.on());
  const SeenFrame off = TickFrame();
  EXPECT_EQ(off.number(), kStopBox);
  EXPECT_FALSE(off.on());
  EXPECT_EQ(stopped, 0);
  IdleTicks(1);
  EXPECT_EQ(stopped, 1);
}

// The drive's own word, where its state word is watched: it runs though nothing is ticked
// (started at its terminals), and the exit waits until it reports standing.
TEST_F(DriveStopTest, AWatchedStateWordThatSaysRunsAsksAndHoldsTheExitUntilItStands) {
  constexpr std::uint16_t kRuns = 0x80;
  FirstTick();
  main.Watched().Add(WatchEntry{1, DriveType::kNbe, kStateWordParameter});
  std::uint16_t word = kRuns;
  // The drive answers every request: its state word as `word`, anything else 0.
  const auto tick = [&] {
    const SeenFrame frame = TickFrame();
    Reply(1, frame.parameter(), frame.parameter() == kStateWordParameter ? word : 0);
  };
  EXPECT_FALSE(main.Stop().RunCommanded()) << "nothing known yet";
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_TRUE(main.Stop().RunCommanded());

  int stopped = 0;
  main.Stop().StopForExit([&] { ++stopped; });
  for (int i = 0; i < 10; ++i) tick();
  EXPECT_EQ(stopped, 0) << "the drive still says it runs";
  word = 0;
  for (int i = 0; i < 6 && stopped == 0; ++i) tick();
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(main.Stop().RunCommanded());
}

}  // namespace
}  // namespace vfd::testing
