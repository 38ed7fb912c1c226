#pragma once
// A subscriber to everything under a prefix, as a plant's system would be: libmosquitto in
// a thread of its own, back on its own after the broker was down. Keeps every message with
// the moment it came.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct mosquitto;

namespace vfd::testing {

struct ReceivedMessage {
  std::string topic;
  std::string payload;
  bool retained = false;
  std::chrono::steady_clock::time_point at;
};

class BrokerSubscriber {
 public:
  // Subscribes to PREFIX/# on the broker at the port; fails the test when it cannot.
  BrokerSubscriber(std::uint16_t port, const std::string& prefix);
  ~BrokerSubscriber();
  BrokerSubscriber(const BrokerSubscriber&) = delete;
  BrokerSubscriber& operator=(const BrokerSubscriber&) = delete;

  // Waits until the subscription stands.
  bool WaitSubscribed(std::chrono::milliseconds limit);
  // Waits until `done` holds for the messages so far; false when the time ran out first.
  bool WaitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& done,
               std::chrono::milliseconds limit);
  std::vector<ReceivedMessage> Messages() const;

 private:
  mosquitto* client_ = nullptr;
  std::string filter_;
  mutable std::mutex mutex_;
  std::vector<ReceivedMessage> messages_;
  bool subscribed_ = false;
};

}  // namespace vfd::testing
