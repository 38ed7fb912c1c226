#pragma once
// The tick's observer that feeds the publisher: it only queues, and hands on the broker's
// changes on the tick's thread.

#include <functional>

#include "core/link/tick_report.h"
#include "services/mqtt/publisher.h"

namespace vfd {

using BrokerEventHook = std::function<void(const BrokerEvent&)>;

// `publisher` outlives the observer.
TickObserver PublishingObserver(MqttPublisher& publisher, BrokerEventHook tell);

}  // namespace vfd
