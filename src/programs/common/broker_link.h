#pragma once
// The program's ties to the broker: the publisher started from the options, fed by every
// tick, and its changes told on standard error, in the run record and to whoever shows them
// (the window's status bar: programs/panel/broker_field.h). Qt Core only.

#include <functional>
#include <memory>
#include <string>

#include "core/base/result.h"
#include "core/link/tick_report.h"
#include "programs/common/program_options.h"
#include "services/mqtt/publisher.h"

namespace vfd {

class RunRecord;

// The settings of --mqtt, --mqtt-ca and --mqtt-auth, the credentials read from the file or
// the environment (user and password variables, each null when unset); the reason, in
// words, when the file cannot be used.
Result<BrokerSettings> BrokerSettingsOf(const ProgramOptions& options, const char* user,
                                        const char* password);

// The publisher of --mqtt, started, with the credentials of the file or the environment;
// none without --mqtt; the reason when the file cannot be used.
Result<std::unique_ptr<MqttPublisher>> StartPublisher(const ProgramOptions& options);

// A change of the broker and its text in words, for a display of it.
using BrokerShown = std::function<void(const BrokerEvent& event, const std::string& text)>;

// Feeds `publisher` from every tick that `observeTicks` (the logic's AddTickObserver) tells.
// Each change of the broker goes on standard error, into `record` when there is one, and to
// `shown` when it is set.
void TieBroker(const std::function<void(TickObserver)>& observeTicks, MqttPublisher& publisher,
               RunRecord* record, BrokerShown shown = {});

}  // namespace vfd
