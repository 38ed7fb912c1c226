#pragma once
// The messages' JSON, UTF-8, one object on one line.
//
// A value: {"address":3,"name":"frekvencia","parameter":2,"raw":500,"text":"50,0Hz",
//           "time":"2026-12-15T16:40:05.123+01:00","unit":"Hz","value":50}
// "value" and "unit" are left out for the state and mode words, which are words, and for a
// parameter that no table holds.
//
// The status: {"state":"online","event":"silent","missedTicks":5,"time":...}, with "port"
// and "gapMs" for the port's events; {"state":"online","dropped":12,"time":...} when the
// broker is reached; {"state":"offline"} as the last will and at the end.

#include <cstdint>
#include <string>
#include <string_view>

#include "services/mqtt/samples.h"

namespace vfd {

// The time is the sample's, as text (core/base/local_time_text.h).
std::string ValuePayload(const ValueSample& sample, std::string_view time);
std::string StatusPayload(const StatusSample& sample, std::string_view time);
// The broker reached: the values dropped so far while it was not.
std::string OnlinePayload(std::uint64_t dropped, std::string_view time);
std::string OfflinePayload();

// The event's name on the status topic.
std::string_view StatusEventName(StatusSample::Kind kind);

}  // namespace vfd
