#pragma once
// The program's ties to the broker: the publisher started from the options, fed by every
// tick, and its changes told on standard error, in the run record and, with a window, in a
// small field of the status bar.

#include <memory>

#include "core/base/result.h"
#include "programs/panel/program_options.h"
#include "services/mqtt/publisher.h"
#include "ui/form/main_form.h"

class QLabel;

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

// Feeds `publisher` from the ticks of `logic`. Each change of the broker goes on standard
// error, into `record` when there is one, and into a field of `statusPanel` (the status bar's
// last panel) when there is a window.
void TieBroker(MainForm& logic, MqttPublisher& publisher, RunRecord* record, QLabel* statusPanel);

}  // namespace vfd
