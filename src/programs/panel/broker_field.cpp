#include "programs/panel/broker_field.h"

#include <QLabel>
#include <QPalette>

#include "services/core_loop/qt_text.h"
#include "services/mqtt/broker_texts.h"

namespace vfd {

namespace {

// The broker's word at the right end of the panel: plain while it is reached, in the
// palette's warning colour while not; the whole story in its tool tip.
QLabel* BrokerField(QLabel& panel) {
  auto* field = new QLabel(&panel);
  field->setObjectName(QStringLiteral("BrokerStatus"));
  field->setFont(panel.font());
  field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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

BrokerShown BrokerStatusField(QLabel& statusPanel) {
  QLabel* field = BrokerField(statusPanel);
  return [field](const BrokerEvent& event, const std::string& text) {
    ShowOnField(*field, event, text);
  };
}

}  // namespace vfd
