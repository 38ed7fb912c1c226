#pragma once
// Publishes the samples to the broker from a thread of its own, so that a broker that is
// down, slow or refusing never holds up a tick: Offer only queues. The queue is bounded;
// when it is full the oldest sample gives way and is counted as dropped, and the count goes
// onto the status topic once the broker is reached again. Every message is retained and sent
// with QoS 1: a sample leaves the queue only when the broker has acknowledged it, and one in
// flight when the connection breaks is sent again. Nothing is subscribed: no command ever
// comes in over the network.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/mqtt/broker_auth.h"
#include "services/mqtt/broker_url.h"
#include "services/mqtt/samples.h"

struct mosquitto;

namespace vfd {

// About a minute and a half of values at the line's full pace (38400 baud).
inline constexpr std::size_t kDefaultQueueBound = 10000;
// A broker not reached is tried again this long after the last try ended.
inline constexpr std::chrono::seconds kBrokerRetryInterval{1};
// A connect not answered this long after it began is told as lost (the user hears of a
// broker that takes the connection and says nothing, or a host that drops the packets, in
// time); the try goes on, and a late answer is told as the broker reached.
inline constexpr std::chrono::milliseconds kBrokerAnswerLimit{1500};
// How long the end waits for the queue to go out while the broker is reached.
inline constexpr std::chrono::seconds kPublisherCloseLimit{2};

struct BrokerSettings {
  BrokerUrl url;
  std::string caFile;  // mqtts: the authority that signed the broker's certificate
  std::optional<BrokerAuth> auth = std::nullopt;
  std::size_t queueBound = kDefaultQueueBound;
};

struct PublisherCounts {
  std::uint64_t offered = 0;    // samples handed over
  std::uint64_t published = 0;  // acknowledged by the broker
  std::uint64_t dropped = 0;    // given way in a full queue
  std::size_t waiting = 0;      // queued or in flight now
};

// The broker reached, or lost (never reached, refused, or the connection broken); each
// change told once.
struct BrokerEvent {
  enum class Kind { kReached, kLost };
  Kind kind;
  std::string reason;        // why it was lost, in words (broker_texts.h)
  std::uint64_t dropped{0};  // samples dropped so far
  bool operator==(const BrokerEvent&) const = default;
};

class MqttPublisher {
 public:
  // Starts the thread, which connects at once and keeps trying.
  explicit MqttPublisher(BrokerSettings settings);
  ~MqttPublisher();  // Close(kPublisherCloseLimit) when that was not done
  MqttPublisher(const MqttPublisher&) = delete;
  MqttPublisher& operator=(const MqttPublisher&) = delete;

  const BrokerSettings& Settings() const { return settings_; }
  // Queues the samples; never waits for the broker.
  void Offer(std::vector<Sample>& samples);
  // The broker's changes since the last call; from any thread.
  std::vector<BrokerEvent> TakeEvents();
  PublisherCounts Counts() const;
  // Waits until nothing is queued or in flight; false when the time ran out first.
  bool WaitUntilSent(std::chrono::milliseconds limit) const;
  // While the broker is reached, what is queued goes out for at most `limit`; then "offline"
  // on the status topic, and the connection closed. Later samples are not sent.
  void Close(std::chrono::milliseconds limit);

 private:
  struct InFlight {
    int mid;
    std::optional<Sample> sample;  // none for the publisher's own status
  };
  void Run(std::stop_token stop);
  void RunSession(std::stop_token stop);
  void SendWhatFits(mosquitto* client);
  bool Publish(mosquitto* client, const std::string& topic, const std::string& payload,
               std::optional<Sample> sample);
  void Acknowledged(int mid);
  void RequeueInFlight();
  void Tell(BrokerEvent event);
  std::uint64_t Dropped() const;
  void Wake();
  bool Finishing() const;

  const BrokerSettings settings_;
  const std::string statusTopic_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::atomic<bool> wakePending_{false};

  mutable std::mutex mutex_;
  mutable std::condition_variable_any changed_;
  std::deque<Sample> queue_;
  std::deque<InFlight> inFlight_;
  PublisherCounts counts_;
  std::optional<std::chrono::steady_clock::time_point> closeBy_;
  std::vector<BrokerEvent> events_;
  std::optional<BrokerEvent::Kind> told_;
  bool toldSilence_ = false;  // the loss told last was the broker's silence

  // The thread's own.
  int connack_ = -1;     // the broker's answer to this session's connect; -1 before it
  std::jthread thread_;  // last: it runs on the members above
};

}  // namespace vfd
