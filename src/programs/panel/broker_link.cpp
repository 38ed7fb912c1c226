/*
 * Builds the broker's settings from the options and the auth file or environment, starts the
 * publisher, and ties it to the form's ticks. Each broker event becomes one text, which goes to
 * the journal, into the run record when there is one, and onto a status-bar field when there is a
 * window. That field starts out showing the lost word.
 */
#include "programs/panel/broker_link.h"

#include <QLabel>
#include <QPalette>
#include <cstdlib>
#include <fstream>

#include "programs/panel/headless_journal.h"
#include "programs/panel/program_texts.h"
#include "services/mqtt/broker_texts.h"
#include "services/mqtt/publishing_observer.h"
#include "services/record/run_record.h"
#include "ui/widgets/qt_text.h"

namespace vfd {

namespace {

// The broker's word at the right end of the panel: plain while it is reached, in the
// palette's warning colour while not; the whole story in its tool tip.
QLabel* BrokerField(QLabel& panel) {
  auto* field = new QLabel(&panel);
  field->setObjectName(QStringLiteral("BrokerStatus"));
  field->setFont(panel.font());
  field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The field is as wide as the lost word plus one average character, at the panel's right: a
  // 60-pixel word with 7-pixel characters in contents ending at x 400 starts at x 333.
  const QRect room = panel.contentsRect();
  const int width = field->fontMetrics().horizontalAdvance(QtText(kBrokerLostWord)) +
                    field->fontMetrics().averageCharWidth();
  field->setGeometry(room.right() - width, room.top(), width, room.height());
  field->setText(QtText(kBrokerLostWord));
  field->show();  // also when the window is shown already
  return field;
}

void ShowOnField(QLabel& field, const BrokerEvent& event, const std::string& text) {
  const bool reached = event.kind == BrokerEvent::Kind::kReached;
  field.setText(QtText(reached ? kBrokerReachedWord : kBrokerLostWord));
  QPalette palette = field.palette();
  palette.setColor(
      QPalette::WindowText,
      reached ? field.parentWidget()->palette().color(QPalette::WindowText) : QColor(Qt::red));
  field.setPalette(palette);
  field.setToolTip(QtText(text));
}

}  // namespace

Result<BrokerSettings> BrokerSettingsOf(const ProgramOptions& options, const char* user,
                                        const char* password) {
  BrokerSettings settings{.url = options.broker.value_or(BrokerUrl{}), .caFile = options.brokerCa};
  // The client library would only say that an argument is wrong, at every try.
  if (!settings.caFile.empty() && !std::ifstream(settings.caFile)) {
    return Failure{ProgramTextWith("cannot read the broker's authority: %1", settings.caFile)};
  }
  // A --mqtt-auth file wins: the environment variables are read only without it.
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
  // No broker option gives a null publisher, not a failure.
  if (!options.broker) return std::unique_ptr<MqttPublisher>();
  // The names become std::string to hand getenv null-terminated strings.
  const std::string user(kMqttUserVariable);
  const std::string password(kMqttPasswordVariable);
  auto settings =
      BrokerSettingsOf(options, std::getenv(user.c_str()), std::getenv(password.c_str()));
  if (!settings) return Failure{settings.Reason()};
  return std::make_unique<MqttPublisher>(*settings);
}

void TieBroker(MainForm& logic, MqttPublisher& publisher, RunRecord* record, QLabel* statusPanel) {
  // Without a status panel no field is made, and events go only to the journal and the record.
  QLabel* field = statusPanel != nullptr ? BrokerField(*statusPanel) : nullptr;
  // URL and bound are copied once, so the observer captures values; `record` is captured as a
  // pointer and must outlive the ticks.
  const BrokerUrl url = publisher.Settings().url;
  const std::size_t bound = publisher.Settings().queueBound;
  logic.AddTickObserver(PublishingObserver(publisher, [=](const BrokerEvent& event) {
    const std::string text = BrokerEventText(event, url, bound);
    JournalLine(text);
    if (record != nullptr) record->Note(text);
    if (field != nullptr) ShowOnField(*field, event, text);
  }));
}

}  // namespace vfd
