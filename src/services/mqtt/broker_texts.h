#pragma once
// What the panel says about the broker: a line for the journal, the run record and the
// status field's tool tip, the field's short word, and why the broker was not reached, in
// words, from whatever said so: the system, the client library, the broker's answer to the
// connect, or the publisher itself.

#include <string>
#include <string_view>

#include "services/mqtt/broker_url.h"
#include "services/mqtt/publisher.h"

namespace vfd {

inline constexpr std::string_view kBrokerReachedWord = "MQTT";
inline constexpr std::string_view kBrokerLostWord = "MQTT: nincs bróker";

// "MQTT: a bróker elérhető: mqtt://10.0.0.5:1883/line3; eddig 12 érték elveszett"
// "MQTT: a bróker nem érhető el: mqtt://10.0.0.5:1883/line3 (a kapcsolatot elutasították);
//  az értékek sorban várnak, legfeljebb 10000"
std::string BrokerEventText(const BrokerEvent& event, const BrokerUrl& url, std::size_t queueBound);

// The reasons. The system's error number (errno); the client library's code (MOSQ_ERR_*;
// MOSQ_ERR_ERRNO takes the system's number from errno); the broker's refusal, the code of its
// answer to the connect.
std::string BrokerSystemErrorText(int error);
std::string BrokerClientErrorText(int code);
std::string BrokerRefusalText(int answer);
// No answer to the connect yet, kBrokerAnswerLimit after it began; the publisher waits on.
inline constexpr std::string_view kBrokerSilentText = "nem válaszol a kapcsolódásra";
// The connection broke before the broker answered: never made (its cause taken by the
// encryption's first write), or closed by the far end.
inline constexpr std::string_view kBrokerNotConnectedText =
    "a kapcsolat nem jött létre (elutasították, vagy a gép nem érhető el)";
inline constexpr std::string_view kBrokerClosedText =
    "a túloldal bontotta a kapcsolatot, mielőtt a bróker válaszolt";

}  // namespace vfd
