// A tick and the reply it waits for: at an interval the line can carry nothing changes; at a
// shorter one the tick waits for the reply that is due instead of sending on top of it.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/protocol/hex_line.h"
#include "engine/panel/panel_fixture.h"
#include "engine/panel/poll_cycle.h"

namespace vfd::testing {
namespace {

using std::chrono::milliseconds;

class ReplyWaitTest : public PanelTest {
 protected:
  ReplyWaitTest() {
    // The drive's next piece goes out each time the cycle looks at its clock (a tick that
    // waits looks before each wait), until the panel's request is seen on the line.
    main.SetClock([this] {
      if (deliverOnLook && !pieces.empty()) {
        sentMeanwhile = pty.ReceiveAvailable();
        if (sentMeanwhile.empty()) {
          DeliverNextPiece();
        } else {
          deliverOnLook = false;
        }
      }
      return now;
    });
    main.AddTickObserver([this](const TickReport& r) {
      checks.push_back(r.check);
      frames.push_back(HexLine(r.frame));
      lates.push_back(r.late);
    });
  }

  // The worked example cut into three pieces.
  static std::deque<Bytes> ThreePieces() {
    const Bytes reply = WorkedExample();
    return {Bytes(reply.begin(), reply.begin() + 5), Bytes(reply.begin() + 5, reply.begin() + 11),
            Bytes(reply.begin() + 11, reply.end())};
  }

  void DeliverNextPiece() {
    pty.Send(pieces.front());
    ASSERT_TRUE(pty.WaitQueuedOnPort(static_cast<int>(pieces.front().size())));
    pieces.pop_front();
  }

  // Ticks once; `due`, the answer to the last request, goes out once the bytes waiting have
  // been read, and its time on the line has passed at the cycle's next look at the clock.
  // True when it went out and that look came.
  bool TickWithAnswerDue(const Bytes& due) {
    enum { kNotYet, kSent, kInTime } state = kNotYet;
    main.SetClock([&] {
      if (state == kSent) {
        state = kInTime;
        now += milliseconds(8);
      }
      if (state == kNotYet && pty.WaitQueuedOnPort(0, milliseconds(0))) {
        pty.Send(due);
        EXPECT_TRUE(pty.WaitQueuedOnPort(static_cast<int>(due.size())));
        state = kSent;
      }
      return now;
    });
    Tick();
    main.SetClock([this] { return now; });
    return state == kInTime;
  }

  std::deque<Bytes> pieces;
  bool deliverOnLook = false;
  Bytes sentMeanwhile;  // the panel's bytes on the line while pieces were going out
  std::vector<ReplyCheck> checks;
  std::vector<std::string> frames;
  std::vector<std::uint32_t> lates;
};

// At 100 ms a reply still coming when the next request goes out cannot answer that request:
// it is dropped as a late answer, and what comes of it after the request completes nothing.
TEST_F(ReplyWaitTest, ReplyStillComingWhenTheNextRequestGoesOutIsDroppedAsLate) {
  FirstTick();
  TickFrame();
  const Bytes reply = WorkedExample();
  pieces = {Bytes(reply.begin(), reply.begin() + 8), Bytes(reply.begin() + 8, reply.end())};
  DeliverNextPiece();
  TickFrame();
  EXPECT_EQ(checks.back(), ReplyCheck::kLate);
  EXPECT_EQ(lates.back(), 1u);
  EXPECT_EQ(form.StatusBar1.PanelToolTip(3), LateAnswersNote(1));
  DeliverNextPiece();
  TickFrame();
  EXPECT_EQ(Panel(4), "J: 8");
  EXPECT_EQ(checks.back(), ReplyCheck::kNoStx);
  EXPECT_EQ(form.Label2.Caption(), "0");
  EXPECT_EQ(main.State().replyCounter, 0u);
  EXPECT_EQ(form.Memo2.Count(), 0);
  // The drive's next reply, whole before the next tick, is taken as ever.
  Reply(1, 2, 500);
  TickFrame();
  EXPECT_EQ(form.Label2.Caption(), "50,0Hz");
  EXPECT_EQ(main.State().replyCounter, 1u);
  EXPECT_EQ(lates.back(), 0u);
}

// A head too short to name a drive is noise sooner than an answer: dropped, not counted.
TEST_F(ReplyWaitTest, StrayHeadAtTheRequestIsDroppedWithoutCount) {
  FirstTick();
  TickFrame();
  pieces = ThreePieces();  // the first piece ends before the address
  DeliverNextPiece();
  TickFrame();
  EXPECT_EQ(lates.back(), 0u);
  EXPECT_EQ(form.StatusBar1.PanelToolTip(3), "");
  while (!pieces.empty()) DeliverNextPiece();
  TickFrame();
  EXPECT_EQ(main.State().replyCounter, 0u);
}

struct IntervalRow {
  int intervalMs;
  bool waits;  // the reply of the previous tick's request is still due at this tick
};

// A 14-byte request and its reply take 7.8 ms on a 38400-baud line; with the margin the
// reply is due for 10.8 ms after the request went out.
TEST_F(ReplyWaitTest, TickWaitsForTheReplyOnlyWhileItIsDue) {
  const IntervalRow rows[] = {{1, true},   {5, true},   {10, true},
                              {11, false}, {20, false}, {100, false}};
  for (const IntervalRow& row : rows) {
    SCOPED_TRACE("interval " + std::to_string(row.intervalMs) + " ms");
    interval = milliseconds(row.intervalMs);
    if (!main.Cycle().FirstTickDone()) {
      FirstTick();
    } else {
      Reply(1, 2, 500);  // the last row's request answered, as a drive does
    }
    TickFrame();
    const std::uint32_t replies = main.State().replyCounter;
    pieces = ThreePieces();
    sentMeanwhile.clear();
    deliverOnLook = true;
    Tick();
    deliverOnLook = false;
    Bytes sent = sentMeanwhile;
    const Bytes rest = pty.Receive(14 - sent.size());
    sent.insert(sent.end(), rest.begin(), rest.end());
    EXPECT_EQ(HexLine(sent), HexLine(RequestBytes(1, 2, 0, 0, 0))) << "one idle poll each tick";
    if (row.waits) {
      EXPECT_TRUE(pieces.empty() && sentMeanwhile.empty()) << "a request went out on the reply";
      EXPECT_EQ(main.State().replyCounter, replies + 1) << "the reply due was waited for";
      EXPECT_EQ(Panel(4), "J: 16") << "every piece read in this tick";
    } else {
      EXPECT_EQ(pieces.size(), 1u) << "the request went out after two of the three pieces";
      EXPECT_EQ(main.State().replyCounter, replies) << "the tick went on without waiting";
    }
    // Whatever of the reply came in meanwhile is judged at the next tick, whole; where the
    // tick waited, the drive answers its request meanwhile.
    while (!pieces.empty()) DeliverNextPiece();
    if (row.waits) Reply(1, 2, 500);
    ASSERT_TRUE(pty.WaitQueuedOnPort(16));
    interval = milliseconds(100);
    TickFrame();
    EXPECT_EQ(main.State().replyCounter, replies + (row.waits ? 2 : 1));
  }
}

// A request that timed out is answered late, while the next request is already out: on a
// four-wire line the drive then answers that one straight after. The late answer gives way to
// the answer due, so the tick after it does not send on top of that one.
TEST_F(ReplyWaitTest, LateAnswerGivesWayToTheAnswerDue) {
  interval = milliseconds(1);
  FirstTick();
  TickFrame();  // unanswered: the next tick waits out its time-out and sends again
  TickFrame();
  Reply(1, 2, 111);
  const Bytes due = ReplyBytes(1, 2, 222);
  ASSERT_TRUE(TickWithAnswerDue(due));
  EXPECT_EQ(frames.back(), HexLine(due));
  EXPECT_EQ(checks.back(), ReplyCheck::kAccepted);
  EXPECT_EQ(main.State().replyCounter, 1u);
  EXPECT_EQ(form.Memo2.Count(), 1);
  EXPECT_EQ(form.Memo2.Strings(0), HexLine(std::span(due).first(kReplyLoggedLength)));
  EXPECT_EQ(HexLine(NextFrame().bytes), HexLine(RequestBytes(1, 2, 0, 0, 0)));
}

// A late answer is never shown, also when nothing newer comes: it is counted, and the request
// that tick sent is then unanswered too, so that its own late answer gives way in turn.
TEST_F(ReplyWaitTest, LateAnswerIsCountedNeverShown) {
  interval = milliseconds(1);
  FirstTick();
  TickFrame();
  TickFrame();
  Reply(1, 2, 111);
  Tick();
  EXPECT_EQ(checks.back(), ReplyCheck::kLate);
  EXPECT_EQ(lates.back(), 1u);
  EXPECT_TRUE(frames.back().empty());
  EXPECT_EQ(main.State().replyCounter, 0u);
  EXPECT_EQ(form.Label2.Caption(), "0");
  EXPECT_EQ(form.Memo2.Count(), 0);
  NextFrame();
  Reply(1, 2, 222);
  const Bytes due = ReplyBytes(1, 2, 333);
  ASSERT_TRUE(TickWithAnswerDue(due));
  EXPECT_EQ(frames.back(), HexLine(due)) << "the late answer was taken for the answer due";
  EXPECT_EQ(lates.back(), 1u);
  EXPECT_EQ(main.State().replyCounter, 1u);
  EXPECT_EQ(form.StatusBar1.PanelToolTip(3), LateAnswersNote(2));
}

// A drive that never answers costs each tick at most the reply's time-out; every tick still
// sends exactly one request.
TEST_F(ReplyWaitTest, SilentDriveAtOneMillisecondStillGetsOneRequestPerTick) {
  interval = milliseconds(1);
  FirstTick();
  IdleTicks(5);
  EXPECT_EQ(Panel(1), "TX: 5");
  EXPECT_EQ(Panel(2), "RX: 0");
  EXPECT_EQ(Panel(4), "J: 0");
  EXPECT_EQ(form.Memo1.Count(), 1);
}

// A reply due for 2 s (--latency 2000): the ticks that come meanwhile only go on waiting for
// it, each call held a slice at most; they send nothing, count nothing and report nothing,
// and the tick that finds the reply in, or its time-out passed, is one whole tick.
class LongLatencyTest : public PanelTest {
 protected:
  LongLatencyTest() : PanelTest({}, false, milliseconds(2000)) {
    main.AddTickObserver([this](const TickReport&) { ++reports; });
  }

  // Ticks while the reply is still due: none of them a whole tick, none held near as long
  // as the reply's wait (generous against a loaded machine).
  void WaitingTicks(int n) {
    const int before = reports;
    for (int i = 0; i < n; ++i) {
      const auto start = std::chrono::steady_clock::now();
      Tick();
      EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(500)) << "tick " << i;
    }
    EXPECT_EQ(reports, before) << "a tick that only waited was reported";
    EXPECT_TRUE(pty.ReceiveAvailable().empty()) << "a request on top of the reply due";
  }

  int reports = 0;
};

TEST_F(LongLatencyTest, TicksWhileTheReplyIsDueOnlyWaitThenOneSends) {
  FirstTick();
  TickFrame();  // tick 1: its reply is due for 2.011 s
  WaitingTicks(19);
  // One tick began (its counters shown) and has not ended.
  EXPECT_EQ(main.State().tickCounter, 2u);
  EXPECT_EQ(Panel(1), "TX: 2");
  Tick();  // 2.0 s on: the 11 ms left are waited in this call, and the tick ends
  EXPECT_TRUE(NextFrame().idle());
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(main.State().tickCounter, 3u);
  EXPECT_EQ(Panel(2), "RX: 0");
}

TEST_F(LongLatencyTest, AReplyThatComesMeanwhileEndsTheWait) {
  FirstTick();
  TickFrame();
  WaitingTicks(5);
  Reply(1, 2, 500);
  EXPECT_TRUE(TickFrame().idle());
  EXPECT_EQ(form.Label2.Caption(), "50,0Hz");
  EXPECT_EQ(main.State().replyCounter, 1u);
  EXPECT_EQ(reports, 3);
}

}  // namespace
}  // namespace vfd::testing
