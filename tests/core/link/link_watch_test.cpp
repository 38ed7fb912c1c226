// When the link counts as silent: ten ticks without an accepted reply or one second,
// whichever is longer; answering again with the next accepted reply.

#include "core/link/link_watch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/panel/panel_fixture.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct IntervalCase {
  std::chrono::milliseconds interval;
  std::uint32_t ticksToSilence;  // missed ticks at which the link falls silent
};

TEST(LinkWatch, SilentAfterTenTicksOrOneSecondWhicheverIsLonger) {
  const IntervalCase cases[] = {
      {1ms, 1000}, {10ms, 100}, {40ms, 25}, {100ms, 10}, {250ms, 10}, {2000ms, 10},
  };
  for (const IntervalCase& c : cases) {
    LinkWatch watch;
    Clock::time_point now{};
    ASSERT_FALSE(watch.Tick(true, now));
    std::uint32_t missed = 0;
    std::optional<LinkEvent> event;
    while (!event && missed < 5000) {
      now += c.interval;
      ++missed;
      event = watch.Tick(false, now);
    }
    EXPECT_EQ(missed, c.ticksToSilence) << c.interval.count() << " ms";
    ASSERT_TRUE(event);
    EXPECT_EQ(*event, (LinkEvent{LinkEvent::Kind::kSilent, c.ticksToSilence}));
    EXPECT_TRUE(watch.Silent());
    // Told once, however long it stays silent.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(watch.Tick(false, now += c.interval));
    const auto back = watch.Tick(true, now += c.interval);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (LinkEvent{LinkEvent::Kind::kAnswering, c.ticksToSilence + 20}));
    EXPECT_FALSE(watch.Silent());
  }
}

TEST(LinkWatch, AReplyInTimeKeepsItAnswering) {
  LinkWatch watch;
  Clock::time_point now{};
  for (int i = 0; i < 100; ++i) {
    for (int miss = 0; miss < 9; ++miss) EXPECT_FALSE(watch.Tick(false, now += 200ms));
    EXPECT_FALSE(watch.Tick(true, now += 200ms));
  }
  EXPECT_FALSE(watch.Silent());
}

// From the start too: a drive that never answered is silent, counted from the first tick.
TEST(LinkWatch, NeverAnsweredCountsFromTheFirstTick) {
  LinkWatch watch;
  Clock::time_point now{};
  std::uint32_t ticks = 0;
  std::optional<LinkEvent> event;
  while (!event && ticks < 100) {
    ++ticks;
    event = watch.Tick(false, now += 100ms);
  }
  EXPECT_EQ(ticks, 11u) << "1 s after the first tick";
}

}  // namespace

namespace testing {
namespace {

// The reply label on the headless form, 100 ms a tick: greyed while silent, its text kept;
// the tick reports carry the two events.
class SilenceTest : public PanelTest {
 protected:
  SilenceTest() {
    main.AddTickObserver([this](const TickReport& r) {
      if (r.link) events.push_back({r.tick, *r.link});
    });
  }
  std::vector<std::pair<std::uint32_t, LinkEvent>> events;
};

TEST_F(SilenceTest, LabelGreyedAfterSilenceAndNormalWithTheNextReply) {
  FirstTick();
  TickFrame();
  Reply(1, 2, 500);
  TickFrame();  // tick 2 accepts
  ASSERT_EQ(form.Label2.Caption(), "50,0Hz");
  for (int i = 0; i < 9; ++i) TickFrame();
  EXPECT_FALSE(form.Label2.Greyed());
  TickFrame();  // tick 12: the tenth without a reply, 1 s after the last
  EXPECT_TRUE(form.Label2.Greyed());
  EXPECT_EQ(form.Label2.Caption(), "50,0Hz");
  for (int i = 0; i < 5; ++i) TickFrame();
  Reply(1, 2, 600);
  TickFrame();  // tick 18
  EXPECT_FALSE(form.Label2.Greyed());
  EXPECT_EQ(form.Label2.Caption(), "60,0Hz");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (std::pair{12u, LinkEvent{LinkEvent::Kind::kSilent, 10}}));
  EXPECT_EQ(events[1], (std::pair{18u, LinkEvent{LinkEvent::Kind::kAnswering, 15}}));
}

// Replies refused (another drive's) are no sign of life.
TEST_F(SilenceTest, RefusedRepliesDoNotKeepTheLinkAnswering) {
  FirstTick();
  for (int i = 0; i < 11; ++i) {
    Reply(2, 2, 500);
    TickFrame();
  }
  EXPECT_TRUE(form.Label2.Greyed());
}

}  // namespace
}  // namespace testing
}  // namespace vfd
