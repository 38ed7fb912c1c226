// The watch list in the poll cycle, tick by tick against a drive script on a pseudo-terminal:
// an empty list leaves every frame, text and counter as it was; a list takes every other idle
// slot; replies go to the rows and the label they belong to, a late one never to another's.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/protocol/hex_line.h"
#include "engine/panel/command_catalogue.h"
#include "engine/panel/panel_fixture.h"

namespace vfd::testing {
namespace {

constexpr DriveType kNbe = DriveType::kNbe;

// What the operator does before a tick, the frame it must send, what the drive answers to it,
// and what the panel shows once the answer is in (after the next tick).
struct ScriptTick {
  int box = 0;           // ticked before the tick; 0 for none
  int slider = -1;       // moved to before the tick; -1 for no move
  int addressItem = -1;  // selected before the tick
  int parameterItem = -1;
  Bytes frame;                  // the request it sends
  std::optional<Bytes> answer;  // what the drive sends after it
  std::string label;            // Label2 after the tick
  std::string counters;         // panels 1-3 after the tick
};

std::string Counters(const MemoryStatusBar& bar) {
  return bar.PanelText(1) + " " + bar.PanelText(2) + " " + bar.PanelText(3);
}

// Drive 1 answers, is silent, a reply from the wrong drive is refused, drive 3 answers; a
// command, a setpoint, a change of address and of parameter on the way.
std::vector<ScriptTick> TodaysScript() {
  const auto start = static_cast<std::int32_t>(CommandNumber(1, 0));
  return {
      {.frame = RequestBytes(1, 2, kDigitalCommand, 0, 0),
       .answer = ReplyBytes(1, 2, 500),
       .label = "0",
       .counters = "TX: 1 RX: 0 TX-RX: 1"},
      {.box = 1,
       .frame = RequestBytes(1, 2, kDigitalCommand, start, 1),
       .answer = ReplyBytes(1, 2, 501),
       .label = "50,0Hz",
       .counters = "TX: 2 RX: 0 TX-RX: 2"},
      {.slider = 2500,
       .frame = RequestBytes(1, 2, kAnalogSetpoint, 1, 250),
       .answer = std::nullopt,
       .label = "50,1Hz",
       .counters = "TX: 3 RX: 1 TX-RX: 2"},
      {.addressItem = 2,
       .frame = RequestBytes(3, 2, kDigitalCommand, 0, 0),
       .answer = ReplyBytes(1, 2, 502),
       .label = "50,1Hz",
       .counters = "TX: 4 RX: 2 TX-RX: 2"},
      {.parameterItem = 0,
       .frame = RequestBytes(3, 0, kDigitalCommand, 0, 0),
       .answer = ReplyBytes(3, 0, 0x80),
       .label = "50,1Hz",
       .counters = "TX: 5 RX: 2 TX-RX: 3"},
      {.frame = RequestBytes(3, 0, kDigitalCommand, 0, 0),
       .answer = std::nullopt,
       .label = "Megy",
       .counters = "TX: 6 RX: 2 TX-RX: 4"},
  };
}

class EmptyWatchList : public PanelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EmptyWatchList, LeavesEveryFrameTextAndCounterAsItWas) {
  if (GetParam()) {
    // Used, then emptied: what is left of it must not show either.
    WatchList& list = main.Watched();
    list.Add({3, kNbe, 0});
    list.Add({11, kNbe, 2});
    list.NextIdle();
    list.Remove(1);
    list.Remove(0);
  }
  FirstTick();
  int step = 0;
  for (const ScriptTick& t : TodaysScript()) {
    SCOPED_TRACE("tick " + std::to_string(++step));
    if (t.box > 0) form.CheckBoxN(t.box).UserClick();
    if (t.slider >= 0) form.TrackBar1.SetPosition(t.slider);
    if (t.addressItem >= 0) form.ComboBox3.UserSelect(t.addressItem);
    if (t.parameterItem >= 0) form.ComboBox1.UserSelect(t.parameterItem);
    const SeenFrame frame = TickFrame();
    EXPECT_EQ(HexLine(frame.bytes), HexLine(t.frame));
    EXPECT_EQ(form.Label2.Caption(), t.label);
    EXPECT_EQ(Counters(form.StatusBar1), t.counters);
    if (t.answer) {
      pty.Send(*t.answer);
      ASSERT_TRUE(pty.WaitQueuedOnPort(static_cast<int>(t.answer->size())));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(NeverUsedOrEmptied, EmptyWatchList, ::testing::Bool());

class WatchInTheCycle : public PanelTest {
 protected:
  void SetUp() override {
    FirstTick();
    ASSERT_EQ(main.State().driveAddress, 1);
    main.Watched().Add({3, kNbe, 0});
    main.Watched().Add({11, kNbe, 2});
  }
  // Ticks once; the drive at the frame's address answers with `value` unless told not to.
  SeenFrame TickAnswered(std::optional<int> value) {
    const SeenFrame frame = TickFrame();
    if (value) Reply(frame.address(), frame.parameter(), *value);
    return frame;
  }
  std::optional<std::uint16_t> RowValue(std::size_t row) const {
    return main.Watched().Rows()[row].value;
  }
  MainForm& main = PanelTest::main;
};

TEST_F(WatchInTheCycle, SelectedValueKeepsEveryOtherIdleSlotAndCommandsGoOnlyToIt) {
  struct Seen {
    int address;
    int parameter;
    bool idle;
  };
  std::vector<Seen> seen;
  for (int i = 0; i < 9; ++i) {
    if (i == 3) form.CheckBoxN(8).UserClick();  // "Stop" in the watch's turn
    const SeenFrame frame = TickAnswered(std::nullopt);
    seen.push_back({frame.address(), frame.parameter(), frame.idle()});
  }
  const std::vector<std::tuple<int, int, bool>> expected{
      {1, 2, true}, {3, 0, true}, {1, 2, true}, {1, 2, false}, {11, 2, true},
      {1, 2, true}, {3, 0, true}, {1, 2, true}, {11, 2, true}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(std::make_tuple(seen[i].address, seen[i].parameter, seen[i].idle), expected[i])
        << "tick " << i;
  }
}

TEST_F(WatchInTheCycle, RepliesGoToTheirRowsAndTheLabelShowsOnlyTheSelectedOnes) {
  // Each drive answers with a value of its own: a mix-up would show.
  auto valueOf = [](const SeenFrame& f) { return f.address() * 100 + f.parameter(); };
  SeenFrame frame = TickFrame();
  for (int i = 0; i < 8; ++i) {
    Reply(frame.address(), frame.parameter(), valueOf(frame));
    frame = TickFrame();
    EXPECT_EQ(form.Label2.Caption(), "10,2Hz") << "tick " << i;  // 102 tenths of a hertz
  }
  EXPECT_EQ(RowValue(0), 300);
  EXPECT_EQ(RowValue(1), 1102);
  EXPECT_EQ(main.State().replyCounter, 8u) << "every accepted reply counts";
}

TEST_F(WatchInTheCycle, LateAnswerOfOneDriveIsNeverTakenForAnothers) {
  const SeenFrame toSelected = TickFrame();
  ASSERT_EQ(toSelected.address(), 1);
  Reply(1, 2, 100);
  const SeenFrame toThree = TickFrame();
  ASSERT_EQ(toThree.address(), 3);
  EXPECT_EQ(form.Label2.Caption(), "10,0Hz");
  // Drive 3 keeps silent until the panel has asked the selected drive again ...
  const SeenFrame again = TickFrame();
  ASSERT_EQ(again.address(), 1);
  Reply(3, 0, 0x80);
  // ... and again until it has asked drive 11 for the same parameter as the selected one.
  const SeenFrame toEleven = TickFrame();
  ASSERT_EQ(toEleven.address(), 11);
  Reply(3, 2, 333);
  TickFrame();

  EXPECT_EQ(form.Label2.Caption(), "10,0Hz") << "drive 3's answer is not the selected drive's";
  EXPECT_FALSE(RowValue(0)) << "an answer that came after the next request";
  EXPECT_FALSE(RowValue(1)) << "drive 3's answer under address 11";
  EXPECT_EQ(Panel(2), "RX: 1");
  EXPECT_EQ(main.Watched().Rows()[0].missed, 1u);
}

// The gateway's cycle: nobody selects a drive there, and none is asked but those watched.
class WatchedOnly : public PanelTest {
 protected:
  WatchedOnly() : PanelTest({}, true) {}
};

TEST_F(WatchedOnly, EverySlotGoesToTheListAndNoneToTheSelectedDrive) {
  FirstTick();
  ASSERT_EQ(main.State().driveAddress, 1);
  EXPECT_EQ(form.Memo1.Count(), 0);
  Tick();
  EXPECT_TRUE(pty.ReceiveAvailable().empty()) << "an empty list: nothing to ask";
  main.Watched().Add({3, kNbe, 0});
  main.Watched().Add({11, kNbe, 2});
  std::vector<LinkEvent> events;
  main.AddTickObserver([&](const TickReport& report) {
    if (report.link) events.push_back(*report.link);
  });
  // Long enough for a silent link to be told (kSilentTicks, kSilentTime); only drive 3 answers.
  for (int i = 0; i < 30; ++i) {
    const SeenFrame frame = TickFrame();
    EXPECT_TRUE(frame.idle()) << "tick " << i;
    const std::pair<int, int> expected = i % 2 == 0 ? std::pair{3, 0} : std::pair{11, 2};
    EXPECT_EQ(std::pair(frame.address(), frame.parameter()), expected) << "tick " << i;
    if (frame.address() == 3) Reply(3, 0, 0x80);
  }
  EXPECT_EQ(main.Watched().Rows()[0].value, 0x80);
  // A watched drive's answers say the line works; no selected drive is there to miss.
  EXPECT_TRUE(events.empty()) << "the link was told silent";
}

}  // namespace
}  // namespace vfd::testing
