/*
 * Turns one tick's report into samples that all carry the same time. The order is fixed: first a
 * value sample for an accepted reply, then a link status sample, then one port sample for each
 * port event.
 */
#include "services/mqtt/tick_samples.h"

#include <string_view>

#include "core/protocol/reply_text.h"

namespace vfd {

namespace {

// kBack, and any value the switch does not name, breaks out of the switch and becomes kPortBack.
StatusSample::Kind PortKind(PortEvent::Kind kind) {
  switch (kind) {
    case PortEvent::Kind::kChosen:
      return StatusSample::Kind::kPortChosen;
    case PortEvent::Kind::kLost:
      return StatusSample::Kind::kPortLost;
    case PortEvent::Kind::kBack:
      break;
  }
  return StatusSample::Kind::kPortBack;
}

}  // namespace

void AppendTickSamples(const TickReport& report, std::chrono::system_clock::time_point now,
                       std::vector<Sample>& into) {
  // The drive type comes from the report's type index, and the text is the reply text without its
  // padding.
  if (report.reply) {
    into.push_back(ValueSample{.address = report.driveAddress,
                               .parameter = report.reply->parameter,
                               .type = DriveTypeOfIndex(report.driveTypeIndex),
                               .raw = report.reply->value,
                               .text = std::string(WithoutPadding(report.replyText)),
                               .time = now});
  }
  if (report.link) {
    // Any link kind other than kSilent is told as answering; the port and the gap stay empty.
    into.push_back(StatusSample{.kind = report.link->kind == LinkEvent::Kind::kSilent
                                            ? StatusSample::Kind::kSilent
                                            : StatusSample::Kind::kAnswering,
                                .missedTicks = report.link->missedTicks,
                                .port = {},
                                .gap = {},
                                .time = now});
  }
  // The port events keep the order the report lists them in.
  for (const PortEvent& event : report.portEvents) {
    into.push_back(StatusSample{
        .kind = PortKind(event.kind), .port = event.port, .gap = event.gap, .time = now});
  }
}

}  // namespace vfd
