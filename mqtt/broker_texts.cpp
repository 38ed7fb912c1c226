/*
 * Builds the one-line broker message. It names the URL when the broker is reached; when it is
 * lost, it also gives the reason and the queue bound.
 */
#include "mqtt/broker_texts.h"

namespace vfd {

std::string BrokerEventText(const BrokerEvent& event, const BrokerUrl& url,
                            std::size_t queueBound) {
  std::string text;
  if (event.kind == BrokerEvent::Kind::kReached) {
    text = "MQTT: a bróker elérhető: " + BrokerUrlText(url);
  } else {
    text = "MQTT: a bróker nem érhető el: " + BrokerUrlText(url) + " (" + event.reason +
           "); az értékek sorban várnak, legfeljebb " + std::to_string(queueBound);
  }
  // Both kinds get the loss count, but only once at least one value was dropped.
  if (event.dropped > 0) {
    text += "; eddig " + std::to_string(event.dropped) + " érték elveszett";
  }
  return text;
}

}  // namespace vfd
