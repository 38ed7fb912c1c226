// The panel at the line's full pace (38400 baud, the window ticking every 1 ms) with and
// without publishing to Debian's mosquitto on this machine, its drive on a pseudo-terminal
// or behind Debian's ser2net on the loopback.
// BM_Published/network/publish: exchanges a second; with publishing, from an accepted reply
// (the tick's observer) to the subscriber's receipt, median and 99th percentile, and what the
// observer itself takes on the tick (it only queues), median, 99th percentile and largest.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "paced_drive.h"
#include "services/mqtt/publisher.h"
#include "services/mqtt/publishing_observer.h"
#include "services/mqtt/topics.h"
#include "util/broker_subscriber.h"
#include "util/device_server.h"
#include "util/message_broker.h"
#include "window_bench_support.h"

namespace vfd {
namespace {

using Clock = std::chrono::steady_clock;
using Milli = std::chrono::duration<double, std::milli>;
using Micro = std::chrono::duration<double, std::micro>;

// Each run spins the event loop this many milliseconds; at one tick per millisecond it is also the
// sample count reserved.
constexpr int kWindowMs = 10000;
constexpr const char* kPrefix = "bench";

void BM_Published(benchmark::State& bench) {
  // The first argument puts a device server on the loopback in front of the pseudo-terminal; the
  // second adds publishing to the broker.
  const bool network = bench.range(0) != 0;
  const bool publish = bench.range(1) != 0;
  PacedDrive drive(false);
  if (!drive.Ok()) return bench.SkipWithError("no pseudo-terminal");
  std::optional<testing::DeviceServer> server;
  std::string port = drive.Path();
  if (network) {
    server.emplace(drive.Path(), "38400n81", false);
    // The window then opens the device server's port name instead of the pseudo-terminal.
    port = server->PortName();
  }
  std::optional<testing::MessageBroker> broker;
  std::unique_ptr<testing::BrokerSubscriber> subscriber;
  std::unique_ptr<MqttPublisher> publisher;
  if (publish) {
    broker.emplace();
    if (!broker->Missing().empty()) return bench.SkipWithError(broker->Missing().c_str());
    subscriber = std::make_unique<testing::BrokerSubscriber>(broker->Port(), kPrefix);
    // The subscription must stand before anything is published, so no value is lost before the
    // subscriber listens.
    if (!subscriber->WaitSubscribed(std::chrono::seconds(10))) {
      return bench.SkipWithError("no subscription");
    }
    publisher = std::make_unique<MqttPublisher>(
        BrokerSettings{.url = *ParseBrokerUrl(broker->Url(kPrefix)), .caFile = {}});
  }
  auto form = TickingWindow(port, 1);
  if (!form) return bench.SkipWithError("the window does not tick");
  std::vector<Clock::time_point> accepted;
  std::vector<double> enqueue;
  accepted.reserve(kWindowMs);
  enqueue.reserve(kWindowMs);
  if (publisher) {
    TickObserver observer = PublishingObserver(*publisher, {});
    // Times the publishing observer alone on each tick. Every tick adds an enqueue time, but only
    // a tick with a reply adds an accepted time, which is later paired by index with a received
    // message.
    form->Logic().AddTickObserver([&, observer](const TickReport& report) mutable {
      const auto start = Clock::now();
      observer(report);
      enqueue.push_back(Micro(Clock::now() - start).count());
      if (report.reply) accepted.push_back(start);
    });
  }
  const PollState& state = form->Logic().State();
  double replies = 0;
  double wall = 0;
  for (auto _ : bench) {
    // Replies are counted as the difference across the run, so those from the window's warm-up are
    // left out.
    const std::uint32_t replies0 = state.replyCounter;
    QElapsedTimer clock;
    clock.start();
    RunEventLoop(kWindowMs);
    wall += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    replies += state.replyCounter - replies0;
  }
  // Stopping the timer ends new ticks, so the accepted list no longer grows while delivery is
  // awaited.
  form->Timer1->stop();
  bench.counters["exchanges_per_s"] = replies / wall;
  bench.counters["ticks_per_s"] = static_cast<double>(state.tickCounter) / wall;
  if (!publisher) return;
  if (!publisher->WaitUntilSent(std::chrono::seconds(30))) {
    return bench.SkipWithError("the broker did not take them all");
  }
  const std::string status = StatusTopic(kPrefix);
  std::vector<Clock::time_point> received;
  subscriber->WaitFor(
      [&](const std::vector<testing::ReceivedMessage>& messages) {
        // The list is rebuilt from all messages at each check; status-topic messages are left out,
        // since no accepted reply stands behind them.
        received.clear();
        for (const auto& m : messages) {
          if (m.topic != status) received.push_back(m.at);
        }
        return received.size() >= accepted.size();
      },
      std::chrono::seconds(30));
  // Pairing by index needs equal counts: for example, 9800 accepted and 9799 received skip the
  // result.
  if (received.size() != accepted.size()) return bench.SkipWithError("values missing");
  std::vector<double> latency;
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    // The i-th latency is the i-th receipt minus the i-th acceptance, which holds only if values
    // arrive in the order they were accepted.
    latency.push_back(Milli(received[i] - accepted[i]).count());
  }
  bench.counters["values_per_s"] = static_cast<double>(accepted.size()) / wall;
  bench.counters["latency_median_ms"] = Percentile(latency, 0.5);
  bench.counters["latency_p99_ms"] = Percentile(latency, 0.99);
  bench.counters["enqueue_median_us"] = Percentile(enqueue, 0.5);
  bench.counters["enqueue_p99_us"] = Percentile(enqueue, 0.99);
  // The percentile at 1.0 is the largest enqueue time.
  bench.counters["enqueue_max_us"] = Percentile(enqueue, 1.0);
  bench.counters["dropped"] = static_cast<double>(publisher->Counts().dropped);
}
BENCHMARK(BM_Published)
    ->ArgNames({"network", "publish"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace vfd
