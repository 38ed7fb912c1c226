/*
 * Builds the broker settings from the options and credentials, and starts a publisher only when a
 * broker URL was given. It then ties that publisher to the tick stream, so each broker event
 * becomes text for the journal, the run record when there is one, and an optional display.
 */
#include "programs/common/broker_link.h"

#include <cstdlib>
#include <fstream>

#include "programs/common/headless_journal.h"
#include "programs/common/program_texts.h"
#include "services/mqtt/broker_texts.h"
#include "services/mqtt/publishing_observer.h"
#include "services/record/run_record.h"

namespace vfd {

Result<BrokerSettings> BrokerSettingsOf(const ProgramOptions& options, const char* user,
                                        const char* password) {
  // Without --mqtt the URL is a default BrokerUrl. The authority file is checked only by whether
  // it opens for reading.
  BrokerSettings settings{.url = options.broker.value_or(BrokerUrl{}), .caFile = options.brokerCa};
  // The client library would only say that an argument is wrong, at every try.
  if (!settings.caFile.empty() && !std::ifstream(settings.caFile)) {
    return Failure{ProgramTextWith("cannot read the broker's authority: %1", settings.caFile)};
  }
  // An auth file, when named, takes the place of the environment, and its reason is passed on
  // unchanged.
  if (!options.brokerAuthFile.empty()) {
    auto auth = ReadAuthFile(options.brokerAuthFile);
    if (!auth) return Failure{auth.Reason()};
    settings.auth = *auth;
  } else {
    settings.auth = AuthFromEnvironment(user, password);
  }
  return settings;
}

Result<std::unique_ptr<MqttPublisher>> StartPublisher(const ProgramOptions& options) {
  // No broker option gives success holding a null publisher.
  if (!options.broker) return std::unique_ptr<MqttPublisher>();
  const std::string user(kMqttUserVariable);
  const std::string password(kMqttPasswordVariable);
  // getenv yields null for an unset variable, and that null is passed through as is.
  auto settings =
      BrokerSettingsOf(options, std::getenv(user.c_str()), std::getenv(password.c_str()));
  if (!settings) return Failure{settings.Reason()};
  return std::make_unique<MqttPublisher>(*settings);
}

void TieBroker(const std::function<void(TickObserver)>& observeTicks, MqttPublisher& publisher,
               RunRecord* record, BrokerShown shown) {
  // The URL and queue bound are read once here and captured by value into the event callback.
  const BrokerUrl url = publisher.Settings().url;
  const std::size_t bound = publisher.Settings().queueBound;
  observeTicks(
      PublishingObserver(publisher, [=, shown = std::move(shown)](const BrokerEvent& event) {
        const std::string text = BrokerEventText(event, url, bound);
        JournalLine(text);
        if (record != nullptr) record->Note(text);
        if (shown) shown(event, text);
      }));
}

}  // namespace vfd
