/*
 * Builds the broker messages' JSON: each payload is a QJsonObject filled from a sample and its
 * time text, then written compact, one line of UTF-8. A value payload adds the parameter's name
 * when the drive type's table holds it, and a number with its unit when the reply reads as a
 * quantity. A status payload starts from the same online object as the connect message and adds
 * the event's name and the fields that event carries.
 */
#include "services/mqtt/payload.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <array>
#include <charconv>

#include "core/protocol/display_tables.h"
#include "core/protocol/reply_text.h"

namespace vfd {

namespace {

struct EventName {
  StatusSample::Kind kind;
  std::string_view name;
};
// StatusEventName searches every pair, so their order does not matter; a kind not listed gets an
// empty name.
constexpr std::array kEventNames{
    EventName{StatusSample::Kind::kSilent, "silent"},
    EventName{StatusSample::Kind::kAnswering, "answering"},
    EventName{StatusSample::Kind::kPortChosen, "port-chosen"},
    EventName{StatusSample::Kind::kPortLost, "port-lost"},
    EventName{StatusSample::Kind::kPortBack, "port-back"},
};

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Compact(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QJsonObject Online(std::string_view time) {
  return {{"state", "online"}, {"time", Text(time)}};
}

}  // namespace

std::string_view StatusEventName(StatusSample::Kind kind) {
  for (const EventName& event : kEventNames) {
    if (event.kind == kind) return event.name;
  }
  return {};
}

std::string ValuePayload(const ValueSample& sample, std::string_view time) {
  QJsonObject object{{"address", sample.address},
                     {"parameter", sample.parameter},
                     {"raw", sample.raw},
                     {"text", Text(sample.text)},
                     {"time", Text(time)}};
  // Without a record, "name" is left out and the rest of the payload stays the same.
  if (const ParameterRecord* record = FindParameter(sample.type, sample.parameter)) {
    object.insert("name", Text(record->name));
  }
  // The number exactly as a file gets it, with a point: 1234,5 would be no JSON.
  const auto quantity = QuantityOf({sample.parameter, sample.raw}, sample.type, ".");
  double value = 0;
  // Both fields are left out when no quantity comes back or its number text does not start as a
  // number; e.g. a number text of "50.0" gives the value 50.
  if (quantity && std::from_chars(quantity->number.data(),
                                  quantity->number.data() + quantity->number.size(), value)
                          .ec == std::errc()) {
    object.insert("value", value);
    // The unit is trimmed so that padding from the table does not reach the JSON.
    object.insert("unit", Text(quantity->unit).trimmed());
  }
  return Compact(object);
}

std::string StatusPayload(const StatusSample& sample, std::string_view time) {
  QJsonObject object = Online(time);
  object.insert("event", Text(StatusEventName(sample.kind)));
  switch (sample.kind) {
    case StatusSample::Kind::kSilent:
    case StatusSample::Kind::kAnswering:
      object.insert("missedTicks", static_cast<qint64>(sample.missedTicks));
      break;
    // A port that came back also carries the gap in milliseconds, then falls through to the port
    // name that every port event carries.
    case StatusSample::Kind::kPortBack:
      object.insert("gapMs", static_cast<qint64>(sample.gap.count()));
      [[fallthrough]];
    case StatusSample::Kind::kPortChosen:
    case StatusSample::Kind::kPortLost:
      object.insert("port", Text(sample.port));
      break;
  }
  return Compact(object);
}

std::string OnlinePayload(std::uint64_t dropped, std::string_view time) {
  QJsonObject object = Online(time);
  object.insert("dropped", static_cast<qint64>(dropped));
  return Compact(object);
}

// It carries no time, so the same text can serve as the last will, which is set before any sample
// exists.
std::string OfflinePayload() {
  return Compact({{"state", "offline"}});
}

}  // namespace vfd
