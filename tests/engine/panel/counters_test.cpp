// Status bar counters, replies within the cycle, and a port that could not be opened.
#include <gtest/gtest.h>

#include "engine/panel/poll_cycle.h"
#include "panel_fixture.h"

namespace vfd::testing {
namespace {

TEST_F(PanelTest, CountersWithADriveThatAnswersEveryRequest) {
  FirstTick();
  Tick();  // tick 2
  EXPECT_EQ(Panel(1), "TX: 1");
  EXPECT_EQ(Panel(2), "RX: 0");
  EXPECT_EQ(Panel(3), "TX-RX: 1");
  EXPECT_EQ(Panel(4), "J: 0");
  NextFrame();
  Reply(1, 2, 500);
  for (int n = 3; n <= 8; ++n) {
    Tick();
    EXPECT_EQ(Panel(1), "TX: " + std::to_string(n - 1));
    EXPECT_EQ(Panel(2), "RX: " + std::to_string(n - 3));
    EXPECT_EQ(Panel(3), "TX-RX: 2");
    EXPECT_EQ(Panel(4), "J: 16");
    NextFrame();
    Reply(1, 2, 500);
  }
  EXPECT_EQ(form.Label2.Caption(), "50,0Hz");
  EXPECT_EQ(form.Memo2.Count(), 1);
}

TEST_F(PanelTest, ReplyIsCheckedAgainstTheAddressOfTheRequestItAnswers) {
  FirstTick();
  TickFrame();
  form.ComboBox3.UserSelect(4);  // address 5 from the next request on
  Reply(1, 2, 100);              // answers the request to address 1
  EXPECT_EQ(TickFrame().address(), 5);
  EXPECT_EQ(form.Label2.Caption(), "10,0Hz");
  Reply(1, 2, 200);  // the old drive answering the new address's request: refused
  TickFrame();
  EXPECT_EQ(form.Label2.Caption(), "10,0Hz");
  Reply(5, 2, 300);
  TickFrame();
  EXPECT_EQ(form.Label2.Caption(), "30,0Hz");
}

class NoPortTest : public PanelTest {
 protected:
  NoPortTest() : PanelTest("/dev/no-such-port") {}
};

TEST_F(NoPortTest, OneMessageFramesStillLoggedAndNoSecondFirstTick) {
  Tick();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Error: ERROR_FILE_NOT_FOUND");
  form.ComboBox2.UserSelect(3);
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(form.ComboBox2.ItemIndex(), 3) << "starting selections made once";
  EXPECT_EQ(Panel(1), "TX: 10");
  EXPECT_EQ(Panel(2), "RX: 0");
  EXPECT_EQ(Panel(3), "TX-RX: 10");
  // The setpoint of the kind change, then the idle poll.
  ASSERT_EQ(form.Memo1.Count(), 2);
  EXPECT_EQ(form.Memo1.Strings(1), "02 30 34 35 34 30 31 30 32 30 30 3F 32 03 ");
  EXPECT_EQ(main.State().tickCounter, 11u);
}

TEST_F(NoPortTest, TimerEventsDuringTheOpenFailureMessageStartNoTick) {
  int nested = 0;
  onMessage = [&] {
    for (int i = 0; i < 5; ++i, ++nested) Tick();
  };
  Tick();
  EXPECT_EQ(nested, 5);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(main.State().tickCounter, 1u);
  EXPECT_EQ(form.Memo1.Count(), 0) << "a nested tick sent a frame";
  Tick();
  EXPECT_EQ(main.State().tickCounter, 2u);
  EXPECT_EQ(form.Memo1.Count(), 1);
}

// The cycle on its own, to start from a counter about to wrap.
TEST(PollCycleCounter, WrapsWithoutRepeatingTheFirstTick) {
  Cable pty;
  MemoryForm form;
  SerialPort port;
  MainForm main(form.Controls(), port, {pty.PortName(), "."});
  PollCycle& cycle = main.Engine().Cycle();
  PollState& state = cycle.State();
  cycle.Tick();
  ASSERT_TRUE(cycle.FirstTickDone());
  form.ComboBox2.SetItemIndex(3);

  state.tickCounter = 0xFFFFFFFFu;
  cycle.Tick();
  EXPECT_EQ(form.StatusBar1.PanelText(1), "TX: 4294967295");
  EXPECT_EQ(form.StatusBar1.PanelText(3), "TX-RX: -1");
  EXPECT_EQ(state.tickCounter, 0u);
  cycle.Tick();
  EXPECT_EQ(form.StatusBar1.PanelText(1), "TX: 0");
  EXPECT_EQ(form.ComboBox2.ItemIndex(), 3) << "first-tick selections ran again";
  EXPECT_EQ(pty.Receive(14 + 18).size(), 32u) << "both ticks sent a frame";
}

}  // namespace
}  // namespace vfd::testing
