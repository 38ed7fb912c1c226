#pragma once
// The panel logic on headless controls against simulated drives at addresses 1 (NBE) and 2
// (RZA) on one pseudo-terminal, its ticks published to Debian's mosquitto started for the
// test, and a subscriber to everything under the prefix. Each tick waits until the drive has
// answered, so a run goes the same every time; what the poll cycle accepted is kept apart
// from what the publisher was given.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/reply_text.h"
#include "core/serial/ser_io.h"
#include "doubles/memory_form.h"
#include "programs/sim/server.h"
#include "services/mqtt/publisher.h"
#include "services/mqtt/publishing_observer.h"
#include "services/mqtt/topics.h"
#include "ui/form/main_form.h"
#include "util/broker_subscriber.h"
#include "util/message_broker.h"
#include "util/pty_pair.h"
#include "util/served_tick.h"

namespace vfd::testing {

using namespace std::chrono_literals;

// A value as the poll cycle accepted it.
struct AcceptedValue {
  std::uint8_t address;
  std::uint8_t parameter;
  std::uint16_t raw;
  std::string text;
};

inline QJsonObject JsonOf(const std::string& payload) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(payload)).object();
}

class PublishedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!broker_.Missing().empty()) GTEST_SKIP() << broker_.Missing();
    prefix_ = "panel" + std::to_string(getpid());
    subscriber_ = std::make_unique<BrokerSubscriber>(broker_.Port(), prefix_);
    ASSERT_TRUE(subscriber_->WaitSubscribed(10s));
  }

  void Start(std::size_t queueBound) {
    const auto url = ParseBrokerUrl(broker_.Url(prefix_));
    ASSERT_TRUE(url) << url.Reason();
    url_ = *url;
    publisher_ = std::make_unique<MqttPublisher>(
        BrokerSettings{.url = *url, .caFile = {}, .queueBound = queueBound});
    server_.emplace(pty_.master(), sim::DriveConfig{.address = 1, .type = DriveType::kNbe});
    server_->AddDrive({.address = 2, .type = DriveType::kRza});
    main_.emplace(form_.Controls(), port_, FormOptions{pty_.path(), ","});
    main_->FormCreate();
    main_->SelectDriveType(DriveType::kNbe);
    main_->SetClock([this] { return now_; });
    main_->AddTickObserver([this](const TickReport& r) {
      ++ticks_;
      if (r.reply) {
        accepted_.push_back({r.driveAddress, r.reply->parameter, r.reply->value,
                             std::string(WithoutPadding(r.replyText))});
      }
      events_ += (r.link ? 1 : 0) + r.portEvents.size();
    });
    main_->AddTickObserver(PublishingObserver(
        *publisher_, [this](const BrokerEvent& event) { brokerEvents_.push_back(event); }));
    main_->Watched().Add({2, DriveType::kRza, 0});
    main_->Watched().Add({2, DriveType::kRza, 2});
    main_->Watched().Add({1, DriveType::kNbe, 3});
  }

  void TearDown() override {
    main_.reset();
    publisher_.reset();
  }

  // One tick 100 ms after the last, once the drive has answered the request it sent.
  void Tick() {
    now_ += 100ms;
    ServeOneTick(*server_, pty_, main_->State().tickCounter, [this] { form_.Timer1.Fire(); });
  }

  // The values among the messages, oldest first.
  std::vector<ReceivedMessage> ValueMessages(const std::vector<ReceivedMessage>& messages) const {
    std::vector<ReceivedMessage> values;
    for (const ReceivedMessage& m : messages) {
      if (m.topic != StatusTopic(prefix_)) values.push_back(m);
    }
    return values;
  }

  MessageBroker broker_;
  std::string prefix_;
  BrokerUrl url_;
  std::unique_ptr<BrokerSubscriber> subscriber_;
  std::unique_ptr<MqttPublisher> publisher_;
  PtyPair pty_;
  std::optional<sim::Server> server_;
  MemoryForm form_;
  SerialPort port_{[](const OpenFailure& failure) { ADD_FAILURE() << failure.text; }};
  std::optional<MainForm> main_;
  std::chrono::steady_clock::time_point now_{};
  std::uint64_t ticks_ = 0;
  std::vector<AcceptedValue> accepted_;
  std::uint64_t events_ = 0;
  std::vector<BrokerEvent> brokerEvents_;
};

}  // namespace vfd::testing
