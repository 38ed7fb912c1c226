// The stop action and the stop before the program ends, on the headless form: which frames
// the ticks send, in which order, and when the stop counts as done.
#include "engine/panel/drive_stop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/protocol/display_tables.h"
#include "engine/panel/run_commands.h"
#include "engine/watch/watch_entry.h"
#include "panel_fixture.h"

namespace vfd::testing {
namespace {

constexpr int kStartSwitch = 1;  // "Start Kapcsoló"
constexpr int kStartButton = 2;  // "Start Nyomógomb", a pulse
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

  // Ticks until no pulse is on as sent any more.
  void LetPulsesEnd() {
    for (int i = 0; i < 40; ++i) {
      const bool on = std::any_of(
          kCommandCatalogue.begin(), kCommandCatalogue.end(), [&](const CommandEntry& entry) {
            return entry.pulseLength > 0 && main.Cycle().SentState(entry.box) != 0;
          });
      if (!on) return;
      TickFrame();
    }
    ADD_FAILURE() << "a pulse never ended";
  }

  // The drive at the address of this index (0: address 1) selected, as the operator does.
  void Select(int item) { form.ComboBox3.UserSelect(item); }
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

// A frame expected from a tick: command `number` on or off, to `address`; number 0 is the
// idle poll.
struct Expected {
  int number;
  bool on;
  int address = 1;
};

struct ExitRow {
  const char* what;
  std::vector<int> onBefore;
  int selectItem = 0;            // then this address index selected, and the pulses let end
  std::vector<Expected> frames;  // the last tick's end calls `stopped`; none: called at once
};

void PrintTo(const ExitRow& row, std::ostream* os) {
  *os << row.what;
}

class StopForExitTest : public DriveStopTest, public ::testing::WithParamInterface<ExitRow> {};

TEST_P(StopForExitTest, SendsTheStopAndItsReleaseThenReportsDone) {
  const ExitRow& row = GetParam();
  FirstTick();
  SwitchOn(row.onBefore);
  Select(row.selectItem);
  LetPulsesEnd();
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
      EXPECT_EQ(frame.address(), expected.address) << "frame " << i;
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
        ExitRow{
            "StartSwitchOn", {kStartSwitch}, 0, {{1, false}, {8, true}, {8, false}, {0, false}}},
        ExitRow{"StartSwitchAndDcBrakeOn",
                {kStartSwitch, kDcBrake},
                0,
                {{1, false}, {8, true}, {8, false}, {0, false}}},
        // A program that started nothing stops nothing: the drive may be another's to run.
        ExitRow{"NothingOn", {}, 0, {}}, ExitRow{"DcBrakeOn", {kDcBrake}, 0, {}},
        ExitRow{"StopPulsed", {kStopBox}, 0, {}}, ExitRow{"JogPulsed", {kJog}, 0, {}},
        // The pulse has ended; the drive it started runs on until it hears "Stop".
        ExitRow{"StartButtonPulsed", {kStartButton}, 0, {{8, true}, {8, false}, {0, false}}},
        // The selected drive first, then the one started before the address was switched.
        ExitRow{"StartSwitchOnThenAnotherAddress",
                {kStartSwitch},
                1,
                {{1, false, 2},
                 {8, true, 2},
                 {8, false, 2},
                 {1, false, 1},
                 {8, true, 1},
                 {8, false, 1},
                 {0, false}}},
        ExitRow{
            "StartButtonPulsedThenAnotherAddress",
            {kStartButton},
            2,
            // Its release went to the drive selected then; the first keeps it on.
            {{8, true, 3}, {8, false, 3}, {2, false, 1}, {8, true, 1}, {8, false, 1}, {0, false}}}),
    [](const ::testing::TestParamInfo<ExitRow>& row) { return std::string(row.param.what); });

// A pulse the operator started ends on the way out, not after it; nothing else goes out.
TEST_F(DriveStopTest, OnTheWayOutAPulseUnderWayIsReleasedAndNothingStopped) {
  FirstTick();
  SwitchOn({kStopBox});
  int sent = 0;
  main.Stop().StopForExit([&] { ++sent; });
  const SeenFrame off = TickFrame();
  EXPECT_EQ(off.number(), kStopBox);
  EXPECT_FALSE(off.on());
  EXPECT_EQ(sent, 0);
  IdleTicks(1);
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(main.Stop().ExitNote(), kExitNoStopText);
}

TEST_F(DriveStopTest, StopForExitBeforeThePortIsOpenStopsNothingNeverSent) {
  // Ticked before the first tick, which opens the port and forgets what the boxes were: no
  // drive heard a start, so none hears a stop, and the box goes out neither.
  form.CheckBoxN(kStartSwitch).SetChecked(true);
  ASSERT_TRUE(main.Stop().RunCommanded());
  int stopped = 0;
  main.Stop().StopForExit([&] { ++stopped; });
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(form.CheckBoxN(kStartSwitch).Checked());
  FirstTick();
  IdleTicks(2);
}

// The question on closing counts a drive started at an address not selected now; the stop
// action reaches it after the selected one, and releases nothing it did not switch on.
TEST_F(DriveStopTest, TheStopActionReachesADriveStartedBeforeTheAddressWasSwitched) {
  FirstTick();
  SwitchOn({kStartSwitch});
  Select(1);
  form.CheckBoxN(kStartSwitch).SetChecked(false);
  const SeenFrame off = TickFrame();
  ASSERT_EQ(off.address(), 2) << "the off goes to the drive selected now";
  ASSERT_FALSE(off.on());
  EXPECT_TRUE(main.Stop().RunCommanded()) << "drive 1 was never stopped";

  main.Stop().Stop();
  const std::vector<Expected> frames{{8, true, 2}, {1, false, 1}, {8, true, 1}, {8, false, 1}};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const SeenFrame frame = TickFrame();
    EXPECT_EQ(frame.address(), frames[i].address) << "frame " << i;
    EXPECT_EQ(frame.number(), frames[i].number) << "frame " << i;
    EXPECT_EQ(frame.on(), frames[i].on) << "frame " << i;
  }
  EXPECT_FALSE(main.Stop().RunCommanded());
  EXPECT_FALSE(main.Stop().Stopping()) << "the stop action alone is no stop for the exit";
  // The selected drive's Stop is a pulse of its own, released by the panel as ever.
  LetPulsesEnd();
  IdleTicks(2);
}

// The drive's own word, where its state word is watched: the exit waits until a drive this
// run started reports standing; one started at its terminals is no business of the panel's.
TEST_F(DriveStopTest, AWatchedStateWordHoldsTheExitOnlyForADriveThisRunStarted) {
  constexpr std::uint16_t kRuns = 0x80;
  FirstTick();
  main.Watched().Add(WatchEntry{1, DriveType::kNbe, kStateWordParameter});
  std::uint16_t word = kRuns;
  // The drive answers every request: its state word as `word`, anything else 0.
  const auto tick = [&] {
    const SeenFrame frame = TickFrame();
    Reply(1, frame.parameter(), frame.parameter() == kStateWordParameter ? word : 0);
  };
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_FALSE(main.Stop().RunCommanded()) << "runs, but not by this panel's command";

  form.CheckBoxN(kStartButton).SetChecked(true);
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_TRUE(main.Stop().RunCommanded()) << "started by the pulse, and says it runs";

  int stopped = 0;
  main.Stop().StopForExit([&] { ++stopped; });
  for (int i = 0; i < 10; ++i) tick();
  EXPECT_EQ(stopped, 0) << "the drive still says it runs";
  EXPECT_EQ(main.Stop().ExitNote(), kExitStopUnconfirmedText);
  word = 0;
  for (int i = 0; i < 6 && stopped == 0; ++i) tick();
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(main.Stop().RunCommanded());
  EXPECT_EQ(main.Stop().ExitNote(), kExitStopSentText);
}

class NeverOpenedTest : public PanelTest {
 protected:
  NeverOpenedTest() : PanelTest("/nonexistent/port") {}
};

// Nothing sent can reach a line whose port never opened: the way out waits for nothing, and
// the record is told so.
TEST_F(NeverOpenedTest, TheStopForTheExitEndsAtOnce) {
  Tick();
  ASSERT_EQ(messages.size(), 1u);
  form.CheckBoxN(kStartSwitch).SetChecked(true);
  Tick();
  ASSERT_EQ(main.Cycle().SentState(kStartSwitch), 1) << "counted as sent, as it always was";
  int stopped = 0;
  main.Stop().StopForExit([&] { ++stopped; });
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(main.Stop().ExitNote(), kExitStopNeverOpenedText);
}

}  // namespace
}  // namespace vfd::testing
