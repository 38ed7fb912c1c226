/*
 * Builds a status-bar label inside the last panel and feeds it the run record's messages. Show
 * prints them, adds them to the tool tip's history and displays the newest, elided to the label's
 * width.
 */
#include "programs/panel/record_message.h"

#include <QLabel>
#include <QString>
#include <algorithm>

#include "engine/panel/form_description.h"
#include "services/core_loop/qt_text.h"

namespace vfd {
namespace {

// The field's child label, placed in the panel's room after its longest text.
QLabel& PlaceField(QLabel& panel) {
  auto* field = new QLabel(&panel);
  field->setObjectName(QStringLiteral("RecordStatus"));
  const QRect room = panel.contentsRect();
  // The left edge skips the panel's indent (a negative one counts as 0), the width of the last
  // text in kStatusPanels and two average characters of gap.
  const int left = room.left() + std::max(panel.indent(), 0) +
                   panel.fontMetrics().horizontalAdvance(QtText(kStatusPanels.back())) +
                   panel.fontMetrics().averageCharWidth() * 2;
  field->setGeometry(left, room.top(), std::max(room.right() - left, 0), room.height());
  field->setFont(panel.font());
  return *field;
}

}  // namespace

RecordStatus::RecordStatus(QLabel& lastPanel) : field_(PlaceField(lastPanel)) {}

void RecordStatus::Show(const std::vector<std::string>& messages) {
  if (messages.empty()) return;
  PrintRecordMessages(messages);
  for (const std::string& message : messages) {
    if (!told_.empty()) told_ += '\n';
    told_ += message;
  }
  const QString newest = QtText(messages.back());
  field_.setText(field_.fontMetrics().elidedText(newest, Qt::ElideRight, field_.width()));
  field_.setToolTip(QtText(told_));
}

}  // namespace vfd
