// Every value the poll cycle accepts, of the selected drive and of the watch list at two
// addresses, reaches a subscriber on its topic with its payload; the last one of each topic
// stays retained for a subscriber that comes later.

#include <gtest/gtest.h>

#include <set>

#include "core/protocol/display_tables.h"
#include "published_run.h"

namespace vfd::testing {
namespace {

TEST_F(PublishedRun, EveryAcceptedValueReachesTheSubscriberOnItsTopic) {
  Start(kDefaultQueueBound);
  for (int i = 0; i < 80; ++i) Tick();
  ASSERT_TRUE(publisher_->WaitUntilSent(20s));
  ASSERT_GE(accepted_.size(), 60u) << "the drives answered";
  ASSERT_TRUE(subscriber_->WaitFor(
      [&](const std::vector<ReceivedMessage>& messages) {
        return ValueMessages(messages).size() >= accepted_.size();
      },
      20s));

  const std::vector<ReceivedMessage> received = ValueMessages(subscriber_->Messages());
  ASSERT_EQ(received.size(), accepted_.size());
  std::set<std::pair<int, int>> topics;
  for (std::size_t i = 0; i < received.size(); ++i) {
    const AcceptedValue& a = accepted_[i];
    SCOPED_TRACE("value " + std::to_string(i) + ": " + received[i].payload);
    EXPECT_EQ(received[i].topic,
              prefix_ + "/" + std::to_string(a.address) + "/" + std::to_string(a.parameter));
    const QJsonObject json = JsonOf(received[i].payload);
    EXPECT_EQ(json["address"].toInt(), a.address);
    EXPECT_EQ(json["parameter"].toInt(), a.parameter);
    EXPECT_EQ(json["raw"].toInt(-1), a.raw);
    EXPECT_EQ(json["text"].toString().toStdString(), a.text);
    const DriveType type = a.address == 2 ? DriveType::kRza : DriveType::kNbe;
    EXPECT_EQ(json["name"].toString().toStdString(), FindParameter(type, a.parameter)->name);
    EXPECT_EQ(json["time"].toString().size(), 29) << "ISO 8601 with milliseconds and offset";
    topics.emplace(a.address, a.parameter);
  }
  // The selected value (drive 1's frequency) and the three watched ones.
  const std::set<std::pair<int, int>> expected{{1, 2}, {1, 3}, {2, 0}, {2, 2}};
  EXPECT_EQ(topics, expected);

  const PublisherCounts counts = publisher_->Counts();
  EXPECT_EQ(counts.offered, accepted_.size() + events_);
  EXPECT_EQ(counts.published, counts.offered);
  EXPECT_EQ(counts.dropped, 0u);
  // The broker may have been reached after the last tick, which would have told it: its event
  // then still waits in the publisher.
  for (const BrokerEvent& event : publisher_->TakeEvents()) brokerEvents_.push_back(event);
  ASSERT_FALSE(brokerEvents_.empty());
  EXPECT_EQ(brokerEvents_.front().kind, BrokerEvent::Kind::kReached);

  // A subscriber that comes now finds the last value of each topic.
  BrokerSubscriber later(broker_.Port(), prefix_);
  ASSERT_TRUE(later.WaitFor(
      [&](const std::vector<ReceivedMessage>& messages) {
        return ValueMessages(messages).size() >= expected.size();
      },
      10s));
  for (const ReceivedMessage& m : ValueMessages(later.Messages())) {
    EXPECT_TRUE(m.retained) << m.topic;
    const QJsonObject json = JsonOf(m.payload);
    std::optional<AcceptedValue> last;
    for (const AcceptedValue& a : accepted_) {
      if (a.address == json["address"].toInt() && a.parameter == json["parameter"].toInt()) {
        last = a;
      }
    }
    ASSERT_TRUE(last) << m.payload;
    EXPECT_EQ(json["raw"].toInt(-1), last->raw) << m.topic;
  }
}

}  // namespace
}  // namespace vfd::testing
