/*
 * Tests PollCycle through the PanelTest fixture: user actions on headless controls between ticks,
 * then Tick() fires Timer1 once and TickFrame() reads the single request frame the tick wrote to
 * the pty. SetUp runs FirstTick(), which sends nothing, so every test starts at the first tick
 * that polls. The tests pin down the order of sending. Changed command boxes go out one per tick,
 * ordered by box number. A setpoint follows only once no command is pending, and only if the
 * slider position or kind differs from the last one sent. Otherwise the tick sends an idle poll.
 * Pulse boxes are released by a per-box countdown. RZA renumbering is applied when a frame is
 * built.
 */
#include "engine/panel/poll_cycle.h"

#include <gtest/gtest.h>

#include "panel_fixture.h"

namespace vfd::testing {
namespace {

// FirstTick() asserts that the first tick sent nothing, so a failing setup stops the test before
// any frame is read.
class PollCycleTest : public PanelTest {
 protected:
  void SetUp() override { FirstTick(); }
};

TEST_F(PollCycleTest, FirstTickSetsTheStartingSelectionsAndSendsNothing) {
  EXPECT_EQ(form.ComboBox1.ItemIndex(), 2);
  EXPECT_EQ(form.ComboBox2.ItemIndex(), 0);
  EXPECT_EQ(form.ComboBox3.ItemIndex(), 0);
  EXPECT_EQ(form.ComboBox3.Text(), "1");
  EXPECT_EQ(form.Label1.Caption(), "0,0Hz");
  EXPECT_EQ(main.State().driveAddress, 1);
  EXPECT_EQ(Panel(1), "TX: 0");
  EXPECT_EQ(Panel(4), "Nem jött még semmi!");
  EXPECT_EQ(form.Memo1.Count(), 0);
  EXPECT_TRUE(messages.empty());
}

// Worked timing for box 8: the on frame goes out at tick k. The box stays checked through idle
// ticks k+1 to k+19 and is unchecked at the end of k+19, twenty ticks after its on. Tick k+20 then
// sends the plain off command 0x08.
TEST_F(PollCycleTest, RoadOfOneCommand) {
  form.CheckBoxN(8).UserClick();  // "Stop"
  const SeenFrame on = TickFrame();
  EXPECT_EQ(on.bytes[9], 0x34);
  EXPECT_EQ(on.bytes[10], 0x38);  // command byte 0x48: number 8, on
  EXPECT_EQ(on.address(), 1);
  EXPECT_EQ(on.parameter(), 2);
  // Ticks k+1 .. k+19 poll; the box is released at the end of tick k+19.
  for (int t = 1; t <= 19; ++t) {
    ASSERT_TRUE(form.CheckBoxN(8).Checked()) << "released early, tick k+" << t - 1;
    ASSERT_TRUE(TickFrame().idle()) << "tick k+" << t;
  }
  EXPECT_FALSE(form.CheckBoxN(8).Checked());
  const SeenFrame off = TickFrame();  // tick k+20
  EXPECT_FALSE(off.analog());
  EXPECT_EQ(off.command(), 0x08);
  IdleTicks(3);
}

// The boxes are clicked in the order 30, 8, 1 but sent as 1, 8, 30. The slider change waits behind
// all three. Kind 0 sends position divided by ten, so 5000 goes out as 500.
TEST_F(PollCycleTest, ChangesGoOutOnePerTickInCatalogueOrderBeforeAnySetpoint) {
  form.CheckBoxN(30).UserClick();
  form.CheckBoxN(8).UserClick();
  form.CheckBoxN(1).UserClick();
  form.TrackBar1.SetPosition(5000);
  EXPECT_EQ(TickFrame().command(), 0x41);
  EXPECT_EQ(TickFrame().command(), 0x48);
  EXPECT_EQ(TickFrame().command(), 0x40 | 30);
  const SeenFrame setpoint = TickFrame();
  EXPECT_TRUE(setpoint.analog());
  EXPECT_EQ(setpoint.value(), 500);
  IdleTicks(1);
}

// Changes are judged against the last sent state at tick time, not per click, so a round trip
// between ticks is invisible. The repeated idle poll adds only one Memo1 line because an equal
// line is not logged again.
TEST_F(PollCycleTest, ABoxSwitchedAndBackBetweenTicksSendsNothing) {
  form.CheckBoxN(1).UserClick();
  form.CheckBoxN(1).UserClick();
  form.TrackBar1.SetPosition(300);
  form.TrackBar1.SetPosition(0);
  IdleTicks(2);
  EXPECT_EQ(form.Memo1.Count(), 1);  // the idle poll, logged once
}

// Unchecking by hand sends the off frame at once. The countdown that is re-armed then expires on a
// box that is already off, and the 25 idle ticks show it sends nothing further.
TEST_F(PollCycleTest, PulseUncheckedByHandSendsOffAndRearms) {
  form.CheckBoxN(2).UserClick();
  EXPECT_EQ(TickFrame().command(), 0x42);
  IdleTicks(4);
  form.CheckBoxN(2).UserClick();
  EXPECT_EQ(TickFrame().command(), 0x02);
  EXPECT_EQ(main.Controls().CheckBoxN(2).Checked(), false);
  IdleTicks(25);  // the re-armed countdown runs out on an unchecked box: nothing more
}

// Box 3's countdown advances only on ticks that read box 36 checked. Here that is 5 ticks, then 10
// frozen, then 15 more, for 20 in all. The box is released at the 20th such tick and its off frame
// 0x03 goes out on the tick after.
TEST_F(PollCycleTest, ImpulseGatingOfForwardReverse) {
  form.CheckBoxN(3).UserClick();  // "Előre / H." with "Imp." unchecked
  EXPECT_EQ(TickFrame().command(), 0x43);
  IdleTicks(30);
  EXPECT_TRUE(form.CheckBoxN(3).Checked()) << "latched while Imp. is off";

  form.CheckBoxN(36).UserClick();  // Imp. on: nothing to send for it, the countdown runs
  IdleTicks(5);
  form.CheckBoxN(36).UserClick();  // off: frozen
  IdleTicks(10);
  EXPECT_TRUE(form.CheckBoxN(3).Checked());
  form.CheckBoxN(36).UserClick();  // on again: 15 more ticks reading Imp. checked
  IdleTicks(14);
  EXPECT_TRUE(form.CheckBoxN(3).Checked());
  IdleTicks(1);
  EXPECT_FALSE(form.CheckBoxN(3).Checked());
  EXPECT_EQ(TickFrame().command(), 0x03);
}

// Tick count for box 26: its on is tick 0. The RZA idle tick and the three command ticks use ticks
// 1 to 4, and IdleTicks(15) covers ticks 5 to 19. Box 26 is released at the end of tick 19 and
// sends off at tick 20. Under RZA box 26 still maps to 26.
TEST_F(PollCycleTest, RzaNumberingAppliesAtTheTickThatSends) {
  form.CheckBoxN(30).UserClick();  // on under NBE/NBK/NBT numbering: 30
  EXPECT_EQ(TickFrame().command(), 0x40 | 30);
  form.CheckBoxN(26).UserClick();  // NBE-only pulse box
  EXPECT_EQ(TickFrame().command(), 0x40 | 26);

  form.ComboBox4.UserSelect(0);  // RZA: sends nothing by itself
  EXPECT_FALSE(form.CheckBoxN(26).Visible());
  IdleTicks(1);
  form.CheckBoxN(30).UserClick();  // off under RZA numbering: 28
  EXPECT_EQ(TickFrame().command(), 28);
  form.CheckBoxN(19).UserClick();
  EXPECT_EQ(TickFrame().command(), 0x40 | 18);
  form.CheckBoxN(28).UserClick();
  EXPECT_EQ(TickFrame().command(), 0x40 | 26);

  // The hidden box is released all the same: 20 ticks after its on, as number 26.
  IdleTicks(20 - 5);
  EXPECT_FALSE(form.CheckBoxN(26).Checked());
  EXPECT_EQ(TickFrame().command(), 26);
}

struct NumberingRow {
  int box;
  int nbe;
  int rza;
};

// CommandNumber treats numbering values 1 and 2 alike. The rows check that boxes up to 18 keep
// their number, 19 to 25 drop by one, 26 stays 26, and 27 to 34 drop by two, so 18 and 19 both
// give 18, and 26 and 28 both give 26.
TEST(CommandNumbering, BothNumberings) {
  const NumberingRow rows[] = {{1, 1, 1},    {17, 17, 17}, {18, 18, 18}, {19, 19, 18},
                               {20, 20, 19}, {25, 25, 24}, {26, 26, 26}, {27, 27, 25},
                               {28, 28, 26}, {34, 34, 32}};
  for (const auto& row : rows) {
    EXPECT_EQ(CommandNumber(row.box, 0), row.nbe) << row.box;
    EXPECT_EQ(CommandNumber(row.box, 1), row.rza) << row.box;
    EXPECT_EQ(CommandNumber(row.box, 2), row.rza) << row.box;
  }
  int pulses = 0;
  for (const auto& entry : kCommandCatalogue) pulses += entry.pulseLength > 0;
  EXPECT_EQ(pulses, 18);
}

// Position 0 at start matches the initial last-sent state, so nothing is sent. Changing only the
// kind to index 2 sends analog number 3 with an 8-nibble value, which makes a 22-byte frame, and
// position 0 maps to -20480.
TEST_F(PollCycleTest, NoSetpointAtStartAndKindChangeAloneSends) {
  IdleTicks(2);
  form.ComboBox2.UserSelect(2);  // slider still 0
  const SeenFrame frame = TickFrame();
  EXPECT_TRUE(frame.analog());
  EXPECT_EQ(frame.number(), 3);
  EXPECT_EQ(frame.bytes.size(), 22u);
  EXPECT_EQ(frame.value(), -20480);
  EXPECT_EQ(form.Label1.Caption(), "-20480");
  IdleTicks(1);
}

struct SetpointRow {
  int kind;
  int position;
  std::int64_t value;
  const char* label;
};

// Every row changes the kind or the position, so each tick sends a setpoint. Kind 0 truncates
// position/10 (9 gives 0, 9999 gives 999). Kind 2 is centred on 5000 and truncates toward zero:
// 5001 gives 4 and 4999 gives -4. Kind 3 sends the position unchanged.
TEST_F(PollCycleTest, SetpointValuesAndLabels) {
  const SetpointRow rows[] = {
      {0, 9, 0, "0,0Hz"},
      {0, 10, 1, "0,1Hz"},
      {0, 9999, 999, "99,9Hz"},
      {0, 10000, 1000, "100,0Hz"},
      {1, 5000, 5000, "50,00%"},
      {1, 1, 1, "0,01%"},
      {2, 0, -20480, "-20480"},
      {2, 4999, -4, "-4"},
      {2, 5000, 0, "0"},
      {2, 5001, 4, "4"},
      {2, 10000, 20480, "20480"},
      {3, 1234, 1234, "123,0s"},
      {3, 9995, 9995, "1,00E+003s"},
      {3, 7, 7, "0,7s"},
  };
  for (const auto& row : rows) {
    form.ComboBox2.UserSelect(row.kind);
    form.TrackBar1.SetPosition(row.position);
    const SeenFrame frame = TickFrame();
    ASSERT_TRUE(frame.analog()) << row.kind << "/" << row.position;
    EXPECT_EQ(frame.number(), row.kind + 1);
    EXPECT_EQ(frame.value(), row.value) << row.kind << "/" << row.position;
    EXPECT_EQ(form.Label1.Caption(), row.label) << row.kind << "/" << row.position;
  }
}

// The two command boxes take the first two ticks. The slider move made in between overwrites the
// pending value, so only position 2000, sent as 200, goes out, and Label1 keeps its old caption
// until then.
TEST_F(PollCycleTest, SetpointWaitsForCommandsAndSendsOnlyTheLatestPosition) {
  form.CheckBoxN(1).UserClick();
  form.CheckBoxN(10).UserClick();
  form.TrackBar1.SetPosition(1000);
  EXPECT_EQ(TickFrame().number(), 1);
  form.TrackBar1.SetPosition(2000);
  EXPECT_EQ(TickFrame().number(), 10);
  EXPECT_EQ(form.Label1.Caption(), "0,0Hz") << "label changes only with a sent setpoint";
  const SeenFrame frame = TickFrame();
  EXPECT_TRUE(frame.analog());
  EXPECT_EQ(frame.value(), 200);
  EXPECT_EQ(form.Label1.Caption(), "20,0Hz");
}

// Typed texts that match no item leave every index at -1, which gives address 0, parameter 255 and
// analog number 0 (kind -1 plus one). Position 55 is sent unscaled.
TEST_F(PollCycleTest, NothingSelectedGivesAddressZeroParameter255AndAnalogNumberZero) {
  form.ComboBox3.UserType("17");
  form.ComboBox1.UserType("nincs ilyen");
  form.ComboBox2.UserType("x");
  form.TrackBar1.SetPosition(55);
  const SeenFrame frame = TickFrame();
  EXPECT_EQ(frame.address(), 0);
  EXPECT_EQ(frame.parameter(), 255);
  EXPECT_TRUE(frame.analog());
  EXPECT_EQ(frame.number(), 0);
  EXPECT_EQ(frame.value(), 55);
  EXPECT_EQ(form.Label1.Caption(), "5,5s");
  IdleTicks(1);  // kind -1 is now the last sent kind
}

// The parameter follows the ComboBox1 index as it is, while the address is the ComboBox3 index
// plus one (15 gives 16).
TEST_F(PollCycleTest, NewParameterAndAddressGoIntoTheNextRequest) {
  form.ComboBox1.UserSelect(14);
  form.ComboBox3.UserSelect(15);
  const SeenFrame frame = TickFrame();
  EXPECT_EQ(frame.parameter(), 14);
  EXPECT_EQ(frame.address(), 16);
}

}  // namespace
}  // namespace vfd::testing
