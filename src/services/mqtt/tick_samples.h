#pragma once
// What of a tick goes to the broker: its accepted value, the selected drive's or a watched
// one's, and the link's and the port's events.

#include <chrono>
#include <vector>

#include "core/link/tick_report.h"
#include "services/mqtt/samples.h"

namespace vfd {

// Appends the tick's samples to `into`, all with the time `now`.
void AppendTickSamples(const TickReport& report, std::chrono::system_clock::time_point now,
                       std::vector<Sample>& into);

}  // namespace vfd
