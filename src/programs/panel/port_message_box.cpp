/*
 * Shows the open-failure warning box after printing its line, and holds the caller in a local
 * event loop until the box is closed.
 */
#include "programs/panel/port_message_box.h"

#include <QEventLoop>
#include <QMessageBox>

#include "services/core_loop/qt_text.h"

namespace vfd {

void ShowPortMessage(const OpenFailure& failure) {
  PrintPortMessage(failure);
  QMessageBox box(QMessageBox::Warning, QtText(failure.caption), QtText(failure.text),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::NonModal);
  QEventLoop wait;
  QObject::connect(&box, &QMessageBox::finished, &wait, &QEventLoop::quit);
  box.show();
  wait.exec();
}

}  // namespace vfd
