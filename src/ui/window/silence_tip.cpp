/*
 * Follows each tick: it stores the time of the last tick with a reply. On a tick carrying a link
 * event, the label's tool tip becomes that time if the link is silent, a no-reply text if no reply
 * was seen, and empty otherwise.
 */
#include "ui/window/silence_tip.h"

#include <QDateTime>
#include <memory>

#include "engine/panel/status_help.h"
#include "services/core_loop/qt_text.h"

namespace vfd {

void ExplainSilence(QLabel& label, MainForm& logic) {
  // Shared with the observer, which outlives this call. It stays invalid until the first reply.
  auto lastReply = std::make_shared<QDateTime>();
  logic.AddTickObserver([&label, lastReply](const TickReport& report) {
    if (report.reply) *lastReply = QDateTime::currentDateTime();
    // Ticks without a link event leave the tool tip as it is.
    if (!report.link) return;
    if (report.link->kind != LinkEvent::Kind::kSilent) {
      label.setToolTip({});
    } else if (lastReply->isValid()) {
      label.setToolTip(QtText(kSilentSinceText) + lastReply->toString(QtText(kSilentTimeFormat)));
    } else {
      label.setToolTip(QtText(kSilentNoReplyText));
    }
  });
}

}  // namespace vfd
