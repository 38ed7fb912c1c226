#pragma once
// What the panel says about the broker: a line for the journal, the run record and the
// status field's tool tip, and the field's short word.

#include <string>
#include <string_view>

#include "mqtt/broker_url.h"
#include "mqtt/publisher.h"

namespace vfd {

inline constexpr std::string_view kBrokerReachedWord = "MQTT";
inline constexpr std::string_view kBrokerLostWord = "MQTT: nincs bróker";

// "MQTT: a bróker elérhető: mqtt://10.0.0.5:1883/line3; eddig 12 érték elveszett"
// "MQTT: a bróker nem érhető el: mqtt://10.0.0.5:1883/line3 (Connection refused); az
//  értékek sorban várnak, legfeljebb 10000"
std::string BrokerEventText(const BrokerEvent& event, const BrokerUrl& url, std::size_t queueBound);

}  // namespace vfd
