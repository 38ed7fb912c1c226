/*
 * Reports a serial port that failed to open. It writes a line on standard error, prefixed with the
 * application's name, then shows a warning box that the caller waits on through its own event
 * loop.
 */
#include "programs/panel/port_message.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QString>

#include "programs/panel/program_output.h"

#include "ui/widgets/qt_text.h"

namespace vfd {

void PrintPortMessage(const OpenFailure& failure) {
  const std::string line =
      QCoreApplication::applicationName().toStdString() + ": " + OpenFailureLine(failure) + "\n";
  WriteError(line);
}

void ShowPortMessage(const OpenFailure& failure) {
  PrintPortMessage(failure);
  QMessageBox box(QMessageBox::Warning, QtText(failure.caption), QtText(failure.text),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::NonModal);
  // The box lives on this frame, so the local loop keeps it alive until its finished signal quits
  // the loop.
  QEventLoop wait;
  QObject::connect(&box, &QMessageBox::finished, &wait, &QEventLoop::quit);
  box.show();
  wait.exec();
}

}  // namespace vfd
