/*
 * Adds an editable line over the setpoint label, opened by a double click on the label or by a
 * window shortcut. It is filled with the slider's value as text, in the unit the kinds box
 * selects, and Enter turns the text back into a slider position. One event filter, installed on
 * both the label and the input, turns the double click into Open, and Escape or loss of focus on
 * the input into Close. The helper's QObject parent is the label, so it lives as long as the
 * label.
 */
#include "ui/window/setpoint_input.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QToolTip>

#include "engine/panel/setpoint_entry.h"
#include "services/core_loop/qt_text.h"

namespace vfd {

namespace {

class SetpointInput final : public QObject {
 public:
  SetpointInput(QWidget& window, QLabel& label, QSlider& slider, const ComboBox& kinds,
                std::string separator)
      : QObject(&label),
        label_(label),
        slider_(slider),
        kinds_(kinds),
        separator_(std::move(separator)),
        input_(new QLineEdit(label.parentWidget())) {
    input_->setObjectName("SetpointInput");
    input_->setAlignment(Qt::AlignCenter);
    input_->hide();
    input_->installEventFilter(this);
    label_.installEventFilter(this);
    label_.setToolTip(QtText(kSetpointEntryToolTip));
    QObject::connect(input_, &QLineEdit::returnPressed, this, [this] { Take(); });
    // Any edit clears a shown refusal at once.
    QObject::connect(input_, &QLineEdit::textEdited, this, [this] { Refused({}); });

    auto* action = new QAction(&window);
    action->setObjectName("SetpointInputAction");
    action->setShortcut(QKeySequence(QtText(kSetpointEntryKey)));
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, this, [this] { Open(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &label_ && event->type() == QEvent::MouseButtonDblClick) {
      Open();
      return true;
    }
    if (watched == input_) {
      if (event->type() == QEvent::KeyPress &&
          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Close();
        return true;
      }
      // Focus loss closes without taking the text. The event still goes on to the line edit, since
      // false is returned.
      if (event->type() == QEvent::FocusOut) Close();
    }
    return false;
  }

 private:
  void Open() {
    // A hidden label gives no place to open on.
    if (!label_.isVisible()) return;
    // A little taller than the label where the group has room, so that the digits fit.
    QRect place = label_.geometry();
    place.setHeight(std::max(place.height(), input_->sizeHint().height()));
    input_->setGeometry(place);
    // Each opening starts from the slider's current value, so a refused text from before is
    // discarded.
    input_->setText(QtText(SetpointInputText(kinds_.ItemIndex(), slider_.value(), separator_)));
    Refused({});
    input_->show();
    input_->raise();
    input_->selectAll();
    input_->setFocus(Qt::OtherFocusReason);
  }

  void Take() {
    const std::string text = input_->text().toStdString();
    // Parsed in the unit of the kind selected now, which may differ from the one Open used if the
    // kind changed meanwhile.
    const Result<int> position = TypedSetpointPosition(kinds_.ItemIndex(), text, separator_);
    if (!position) {
      Refused(QtText(position.Reason()));
      return;
    }
    slider_.setValue(*position);
    Close();
  }

  // A refusal stays until the text is edited: in red, in the tool tip, and shown at once.
  void Refused(const QString& reason) {
    input_->setToolTip(reason);
    // The palette is rebuilt from the parent's each time, so clearing a refusal also clears the
    // red.
    QPalette palette = input_->parentWidget()->palette();
    if (!reason.isEmpty()) palette.setColor(QPalette::Text, Qt::red);
    input_->setPalette(palette);
    if (reason.isEmpty()) {
      QToolTip::hideText();
    } else {
      // The tip appears below the input's lower-left corner, in global coordinates.
      QToolTip::showText(input_->mapToGlobal(QPoint(0, input_->height())), reason, input_);
    }
  }

  void Close() {
    // A close on an input that is already hidden does nothing, so a later focus-out through the
    // filter does not move the focus to the slider again.
    if (!input_->isVisible()) return;
    input_->hide();
    slider_.setFocus(Qt::OtherFocusReason);
  }

  QLabel& label_;
  QSlider& slider_;
  const ComboBox& kinds_;
  std::string separator_;
  QLineEdit* input_;
};

}  // namespace

void AddSetpointInput(QWidget& window, QLabel& label, QSlider& slider, const ComboBox& kinds,
                      std::string separator) {
  // The new object's only owner is the label, its QObject parent.
  new SetpointInput(window, label, slider, kinds, std::move(separator));
}

}  // namespace vfd
