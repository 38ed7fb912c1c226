// The broker stopped while the panel polls, then started again: the ticks go on meanwhile,
// the queue keeps the newest values up to its bound and counts what gave way, the backlog
// goes out once the broker is back, and the count reaches the status topic. Nothing else is
// lost: published and dropped make up what was accepted.

#include <gtest/gtest.h>

#include "published_run.h"

namespace vfd::testing {
namespace {

constexpr std::size_t kSmallQueue = 25;
constexpr int kTicksWhileDown = 150;

TEST_F(PublishedRun, ABrokerDownHoldsUpNoTickAndLosesOnlyWhatItCounts) {
  Start(kSmallQueue);
  for (int i = 0; i < 20; ++i) Tick();
  ASSERT_TRUE(publisher_->WaitUntilSent(20s));
  const PublisherCounts before = publisher_->Counts();

  broker_.Stop();
  const std::uint64_t ticksBefore = ticks_;
  const std::size_t acceptedBefore = accepted_.size();
  const std::uint64_t eventsBefore = events_;
  const auto downSince = std::chrono::steady_clock::now();
  for (int i = 0; i < kTicksWhileDown; ++i) Tick();
  // Generous: a tick that waited for the broker would take a second or more.
  EXPECT_LT(std::chrono::steady_clock::now() - downSince, 60s);
  EXPECT_EQ(ticks_ - ticksBefore, static_cast<std::uint64_t>(kTicksWhileDown));
  const std::size_t acceptedWhileDown = accepted_.size() - acceptedBefore;
  ASSERT_GT(acceptedWhileDown, kSmallQueue * 2) << "the drives kept answering";

  const PublisherCounts down = publisher_->Counts();
  EXPECT_EQ(down.published, before.published) << "nothing reaches a stopped broker";
  EXPECT_EQ(down.offered - before.offered, acceptedWhileDown + (events_ - eventsBefore))
      << "every value handed over";
  EXPECT_LE(down.waiting, kSmallQueue);
  EXPECT_GT(down.dropped, 0u);
  EXPECT_LE(down.dropped, acceptedWhileDown);

  ASSERT_TRUE(broker_.Start());
  ASSERT_TRUE(publisher_->WaitUntilSent(30s));
  const PublisherCounts after = publisher_->Counts();
  EXPECT_EQ(after.offered, accepted_.size() + events_);
  EXPECT_EQ(after.published + after.dropped, after.offered);
  EXPECT_EQ(after.dropped, down.dropped) << "none dropped once the broker was back";

  // The broker's changes as the tick's thread heard them: reached, lost, reached again with
  // the count.
  for (int i = 0; i < 3 && brokerEvents_.size() < 3; ++i) Tick();
  ASSERT_EQ(brokerEvents_.size(), 3u);
  EXPECT_EQ(brokerEvents_[0].kind, BrokerEvent::Kind::kReached);
  EXPECT_EQ(brokerEvents_[1].kind, BrokerEvent::Kind::kLost);
  EXPECT_FALSE(brokerEvents_[1].reason.empty());
  EXPECT_EQ(brokerEvents_[2].kind, BrokerEvent::Kind::kReached);
  EXPECT_EQ(brokerEvents_[2].dropped, after.dropped);

  // The status topic says how many were dropped; a subscriber that comes now finds it.
  BrokerSubscriber later(broker_.Port(), prefix_);
  EXPECT_TRUE(later.WaitFor(
      [&](const std::vector<ReceivedMessage>& messages) {
        for (const ReceivedMessage& m : messages) {
          const QJsonObject json = JsonOf(m.payload);
          if (m.topic == StatusTopic(prefix_) && json["state"].toString() == "online" &&
              json["dropped"].toInteger() == static_cast<qint64>(after.dropped)) {
            return true;
          }
        }
        return false;
      },
      10s))
      << (later.Messages().empty() ? "" : later.Messages().back().payload);
}

}  // namespace
}  // namespace vfd::testing
