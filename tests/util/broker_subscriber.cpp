/*
 * Watches a broker for a test: the constructor hands `this` to libmosquitto as user data, sets
 * three callbacks, connects on loopback and starts the library's network thread. The callbacks run
 * on that thread and write `subscribed_` and `messages_` under `mutex_`. The test's thread reads
 * them through `WaitSubscribed`, `WaitFor` and `Messages`, polling every 5 ms until a deadline.
 * The destructor disconnects before it stops the thread and frees the client.
 */
#include "util/broker_subscriber.h"

#include <gtest/gtest.h>
#include <mosquitto.h>

#include <thread>

namespace vfd::testing {

BrokerSubscriber::BrokerSubscriber(std::uint16_t port, const std::string& prefix)
    : filter_(prefix + "/#") {
  mosquitto_lib_init();
  // With no client id and a clean session, the library makes up an id. The last argument is the
  // pointer each callback casts back to `BrokerSubscriber`.
  client_ = mosquitto_new(nullptr, true, this);
  if (client_ == nullptr) {
    ADD_FAILURE() << "no MQTT client";
    return;
  }
  // Subscribed again after every connect: the session is clean.
  mosquitto_connect_callback_set(client_, [](mosquitto* client, void* self, int rc) {
    // Only an accepted connection (rc 0) subscribes, at QoS 1, to PREFIX/#.
    if (rc == 0) {
      mosquitto_subscribe(client, nullptr, static_cast<BrokerSubscriber*>(self)->filter_.c_str(),
                          1);
    }
  });
  // Any SUBACK counts; the granted QoS values are not checked.
  mosquitto_subscribe_callback_set(client_, [](mosquitto*, void* self, int, int, const int*) {
    auto* subscriber = static_cast<BrokerSubscriber*>(self);
    std::lock_guard lock(subscriber->mutex_);
    subscriber->subscribed_ = true;
  });
  mosquitto_message_callback_set(
      client_, [](mosquitto*, void* self, const mosquitto_message* message) {
        // The time is read before the lock, so waiting on the mutex does not shift `at`.
        const auto at = std::chrono::steady_clock::now();
        auto* subscriber = static_cast<BrokerSubscriber*>(self);
        std::lock_guard lock(subscriber->mutex_);
        subscriber->messages_.push_back({message->topic,
                                         std::string(static_cast<const char*>(message->payload),
                                                     static_cast<std::size_t>(message->payloadlen)),
                                         message->retain, at});
      });
  // A fixed one-second reconnect delay with no backoff, so the client is back about a second after
  // the broker returns.
  mosquitto_reconnect_delay_set(client_, 1, 1, false);
  // The connect happens before the thread starts; from then on the thread reconnects on its own.
  EXPECT_EQ(mosquitto_connect(client_, "127.0.0.1", port, 30), MOSQ_ERR_SUCCESS);
  EXPECT_EQ(mosquitto_loop_start(client_), MOSQ_ERR_SUCCESS);
}

BrokerSubscriber::~BrokerSubscriber() {
  if (client_ == nullptr) return;
  // Disconnecting first lets `mosquitto_loop_stop` with force false return once the loop ends.
  mosquitto_disconnect(client_);
  mosquitto_loop_stop(client_, false);
  mosquitto_destroy(client_);
}

bool BrokerSubscriber::WaitSubscribed(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    {
      std::lock_guard lock(mutex_);
      if (subscribed_) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool BrokerSubscriber::WaitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& done,
                               std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (true) {
    {
      std::lock_guard lock(mutex_);
      // `done` runs while the lock is held, so it must not call `Messages`: the mutex is not
      // recursive. It is checked before the clock, so a condition that already holds wins even
      // with a zero limit.
      if (done(messages_)) return true;
    }
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::vector<ReceivedMessage> BrokerSubscriber::Messages() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller reads it without the lock.
  return messages_;
}

}  // namespace vfd::testing
