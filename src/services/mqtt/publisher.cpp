#include "services/mqtt/publisher.h"

#include <fcntl.h>
#include <mosquitto.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "core/base/local_time_text.h"
#include "services/mqtt/broker_texts.h"
#include "services/mqtt/payload.h"
#include "services/mqtt/topics.h"

namespace vfd {

namespace {

constexpr int kQos = 1;
constexpr bool kRetain = true;
constexpr int kKeepAliveSeconds = 30;
// Handed to the client library at once, beyond which the queue waits for acknowledgements.
constexpr std::size_t kMostInFlight = 100;
// The longest wait for the socket; the keep-alive is looked after at least this often.
constexpr int kPollMilliseconds = 1000;
constexpr int kUnanswered = -1;

void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mosquitto_lib_init(); });
}

// The wait for the socket: until the connect's answer is due, while it is awaited.
int PollWait(bool awaited, std::chrono::steady_clock::time_point answerBy) {
  if (!awaited) return kPollMilliseconds;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(answerBy - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, kPollMilliseconds));
}

}  // namespace

MqttPublisher::MqttPublisher(BrokerSettings settings)
    : settings_(std::move(settings)), statusTopic_(StatusTopic(settings_.url.prefix)) {
  InitLibrary();
  int fds[2];
  if (pipe(fds) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    fcntl(wakeRead_, F_SETFL, O_NONBLOCK);
    fcntl(wakeWrite_, F_SETFL, O_NONBLOCK);
  }
  thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

MqttPublisher::~MqttPublisher() {
  Close(kPublisherCloseLimit);
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

void MqttPublisher::Offer(std::vector<Sample>& samples) {
  if (samples.empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (closeBy_) {
      samples.clear();
      return;
    }
    for (Sample& sample : samples) {
      if (queue_.size() >= settings_.queueBound) {
        queue_.pop_front();
        ++counts_.dropped;
      }
      queue_.push_back(std::move(sample));
      ++counts_.offered;
    }
  }
  samples.clear();
  Wake();
}

std::vector<BrokerEvent> MqttPublisher::TakeEvents() {
  std::lock_guard lock(mutex_);
  return std::exchange(events_, {});
}

PublisherCounts MqttPublisher::Counts() const {
  std::lock_guard lock(mutex_);
  PublisherCounts counts = counts_;
  counts.waiting = queue_.size() + inFlight_.size();
  return counts;
}

bool MqttPublisher::WaitUntilSent(std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [&] { return queue_.empty() && inFlight_.empty(); });
}

void MqttPublisher::Close(std::chrono::milliseconds limit) {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    closeBy_ = std::chrono::steady_clock::now() + limit;
  }
  thread_.request_stop();
  Wake();
  thread_.join();
}

void MqttPublisher::Wake() {
  if (wakePending_.exchange(true)) return;
  const char byte = 1;
  static_cast<void>(write(wakeWrite_, &byte, 1));
}

bool MqttPublisher::Finishing() const {
  std::lock_guard lock(mutex_);
  return (queue_.empty() && inFlight_.empty()) || std::chrono::steady_clock::now() > *closeBy_;
}

void MqttPublisher::Run(std::stop_token stop) {
  // A batch thread does not take the processor from the tick that woke it: on a busy
  // machine the tick's Offer would otherwise wait for the payloads to be sent.
  const sched_param batch{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
  const std::stop_callback wakeOnStop(stop, [this] { Wake(); });
  while (!stop.stop_requested()) {
    RunSession(stop);
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, stop, kBrokerRetryInterval, [] { return false; });
  }
}

void MqttPublisher::RunSession(std::stop_token stop) {
  mosquitto* client = mosquitto_new(nullptr, true, this);
  if (client == nullptr) {
    Tell({BrokerEvent::Kind::kLost, BrokerClientErrorText(MOSQ_ERR_ERRNO)});
    return;
  }
  mosquitto_int_option(client, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
  const std::string offline = OfflinePayload();
  mosquitto_will_set(client, statusTopic_.c_str(), static_cast<int>(offline.size()), offline.data(),
                     kQos, kRetain);
  if (settings_.auth) {
    mosquitto_username_pw_set(client, settings_.auth->user.c_str(),
                              settings_.auth->password.c_str());
  }
  int rc = MOSQ_ERR_SUCCESS;
  if (settings_.url.tls) {
    // Without a file of its own, the authorities the system trusts.
    rc = settings_.caFile.empty()
             ? mosquitto_tls_set(client, nullptr, "/etc/ssl/certs", nullptr, nullptr, nullptr)
             : mosquitto_tls_set(client, settings_.caFile.c_str(), nullptr, nullptr, nullptr,
                                 nullptr);
  }
  mosquitto_connect_callback_set(client, [](mosquitto*, void* self, int answer) {
    static_cast<MqttPublisher*>(self)->connack_ = answer;
  });
  mosquitto_publish_callback_set(client, [](mosquitto*, void* self, int mid) {
    static_cast<MqttPublisher*>(self)->Acknowledged(mid);
  });
  connack_ = kUnanswered;
  const auto answerBy = std::chrono::steady_clock::now() + kBrokerAnswerLimit;
  bool silenceTold = false;
  if (rc == MOSQ_ERR_SUCCESS) {
    // Without waiting for the connection: a host that drops the packets would otherwise hold
    // this thread, and the program's end, for the system's whole connect time. The loop
    // below finishes the connection when the socket becomes writable, and leaves it when
    // told to stop.
    rc = mosquitto_connect_async(client, settings_.url.host.c_str(), settings_.url.port,
                                 kKeepAliveSeconds);
  }
  std::string reason;
  bool reached = false;
  if (rc != MOSQ_ERR_SUCCESS) reason = BrokerClientErrorText(rc);
  while (rc == MOSQ_ERR_SUCCESS) {
    if (stop.stop_requested() && (!reached || Finishing())) break;
    if (reached) SendWhatFits(client);
    pollfd ready[2] = {
        {mosquitto_socket(client),
         static_cast<short>(POLLIN | (mosquitto_want_write(client) ? POLLOUT : 0)), 0},
        {wakeRead_, POLLIN, 0}};
    if (poll(ready, 2, PollWait(!reached && !silenceTold, answerBy)) < 0 && errno != EINTR) {
      reason = BrokerSystemErrorText(errno);
      break;
    }
    if ((ready[1].revents & POLLIN) != 0) {
      wakePending_ = false;
      char bytes[64];
      while (read(wakeRead_, bytes, sizeof bytes) > 0) {
      }
    }
    const bool hungUp = !reached && (ready[0].revents & (POLLERR | POLLHUP)) != 0;
    if (hungUp) {
      // The connection was refused or found no way: the socket knows why.
      int error = 0;
      socklen_t size = sizeof error;
      if (getsockopt(ready[0].fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error != 0) {
        reason = BrokerSystemErrorText(error);
        break;
      }
    }
    if ((ready[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
      rc = mosquitto_loop_read(client, 1);
    }
    if (rc == MOSQ_ERR_SUCCESS && (ready[0].revents & POLLOUT) != 0) {
      rc = mosquitto_loop_write(client, 1);
    }
    if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_loop_misc(client);
    if (rc != MOSQ_ERR_SUCCESS) reason = BrokerClientErrorText(rc);
    if (!reached && connack_ == 0) {
      reached = true;
      const std::uint64_t dropped = Dropped();
      LocalTimeText timeText;
      Publish(client, statusTopic_,
              OnlinePayload(dropped, timeText(std::chrono::system_clock::now())), std::nullopt);
      Tell({BrokerEvent::Kind::kReached, {}, dropped});
    } else if (connack_ > 0) {
      reason = BrokerRefusalText(connack_);
      break;
    } else if (hungUp && rc == MOSQ_ERR_SUCCESS) {
      // The encryption's first write took the socket's error with it, and the client
      // library would wait on for an answer that cannot come.
      sockaddr_storage peer{};
      socklen_t size = sizeof peer;
      const bool made = getpeername(ready[0].fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0;
      reason = made ? kBrokerClosedText : kBrokerNotConnectedText;
      break;
    } else if (!reached && !silenceTold && std::chrono::steady_clock::now() >= answerBy) {
      silenceTold = true;
      Tell({BrokerEvent::Kind::kLost, std::string(kBrokerSilentText), Dropped()});
    }
  }
  if (reached && stop.stop_requested() && reason.empty()) {
    // The end: "offline" in place of the last will, which a clean end does not send.
    Publish(client, statusTopic_, offline, std::nullopt);
    for (int round = 0; round < 10 && mosquitto_want_write(client); ++round) {
      mosquitto_loop_write(client, 1);
    }
    mosquitto_disconnect(client);
    mosquitto_loop_write(client, 1);
  }
  RequeueInFlight();
  mosquitto_destroy(client);
  if (!reason.empty()) Tell({BrokerEvent::Kind::kLost, reason, Dropped()});
}

void MqttPublisher::SendWhatFits(mosquitto* client) {
  LocalTimeText timeText;
  while (true) {
    std::optional<Sample> sample;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty() || inFlight_.size() >= kMostInFlight) return;
      sample = std::move(queue_.front());
      queue_.pop_front();
    }
    std::string topic;
    std::string payload;
    if (const auto* value = std::get_if<ValueSample>(&*sample)) {
      topic = ValueTopic(settings_.url.prefix, value->address, value->parameter);
      payload = ValuePayload(*value, timeText(value->time));
    } else {
      const auto& status = std::get<StatusSample>(*sample);
      topic = statusTopic_;
      payload = StatusPayload(status, timeText(status.time));
    }
    if (!Publish(client, topic, payload, std::move(sample))) return;
  }
}

bool MqttPublisher::Publish(mosquitto* client, const std::string& topic, const std::string& payload,
                            std::optional<Sample> sample) {
  int mid = 0;
  // Listed before it goes: the acknowledgement can only come after.
  const int rc = mosquitto_publish(client, &mid, topic.c_str(), static_cast<int>(payload.size()),
                                   payload.data(), kQos, kRetain);
  std::lock_guard lock(mutex_);
  if (rc != MOSQ_ERR_SUCCESS) {
    if (sample) queue_.push_front(std::move(*sample));
    return false;
  }
  inFlight_.push_back({mid, std::move(sample)});
  return true;
}

void MqttPublisher::Acknowledged(int mid) {
  std::lock_guard lock(mutex_);
  for (auto it = inFlight_.begin(); it != inFlight_.end(); ++it) {
    if (it->mid != mid) continue;
    if (it->sample) ++counts_.published;
    inFlight_.erase(it);
    break;
  }
  changed_.notify_all();
}

void MqttPublisher::RequeueInFlight() {
  std::lock_guard lock(mutex_);
  // Sent again in their order, ahead of those that came after them.
  for (auto it = inFlight_.rbegin(); it != inFlight_.rend(); ++it) {
    if (it->sample) queue_.push_front(std::move(*it->sample));
  }
  inFlight_.clear();
  while (queue_.size() > settings_.queueBound) {
    queue_.pop_front();
    ++counts_.dropped;
  }
  changed_.notify_all();
}

std::uint64_t MqttPublisher::Dropped() const {
  std::lock_guard lock(mutex_);
  return counts_.dropped;
}

void MqttPublisher::Tell(BrokerEvent event) {
  std::lock_guard lock(mutex_);
  // Each state once, until the other comes; only the silence, told while the try still goes
  // on, gives way to the reason that try ends with.
  const bool silence = event.reason == kBrokerSilentText;
  if (told_ == event.kind && !(toldSilence_ && !silence)) return;
  told_ = event.kind;
  toldSilence_ = silence;
  events_.push_back(std::move(event));
}

}  // namespace vfd
