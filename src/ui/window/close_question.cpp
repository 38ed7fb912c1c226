/*
 * Asks in a modal warning box with three custom buttons whether to stop the drive before exiting,
 * and maps the clicked button to a CloseChoice.
 */
#include "ui/window/close_question.h"

#include <QMessageBox>
#include <QPushButton>

#include "engine/panel/run_commands.h"
#include "services/core_loop/qt_text.h"

namespace vfd {

CloseChoice AskOnClose(QWidget* parent) {
  QMessageBox box(QMessageBox::Warning, QtText(kCloseQuestionTitle), QtText(kCloseQuestionText),
                  QMessageBox::NoButton, parent);
  box.setObjectName("CloseQuestion");
  QPushButton* stop = box.addButton(QtText(kStopAndExitChoice), QMessageBox::AcceptRole);
  QPushButton* leave = box.addButton(QtText(kExitWithoutStopChoice), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QtText(kCancelChoice), QMessageBox::RejectRole);
  // Enter picks the stop button as default; Escape or closing the box reports the cancel button.
  box.setDefaultButton(stop);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == stop) return CloseChoice::kStopAndExit;
  if (box.clickedButton() == leave) return CloseChoice::kExitWithoutStop;
  // Any outcome that is neither stop nor leave counts as cancel.
  return CloseChoice::kCancel;
}

}  // namespace vfd
