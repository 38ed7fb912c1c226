#include "services/mqtt/publishing_observer.h"

#include <utility>

#include "services/mqtt/tick_samples.h"

namespace vfd {

// Returns an observer that turns each report into samples, queues them, then hands the broker's
// pending events to `tell` when one is set; Offer empties the captured vector, so it is reused on
// every tick.
TickObserver PublishingObserver(MqttPublisher& publisher, BrokerEventHook tell) {
  return [&publisher, tell = std::move(tell),
          samples = std::vector<Sample>()](const TickReport& report) mutable {
    AppendTickSamples(report, std::chrono::system_clock::now(), samples);
    publisher.Offer(samples);
    if (!tell) return;
    for (const BrokerEvent& event : publisher.TakeEvents()) tell(event);
  };
}

}  // namespace vfd
