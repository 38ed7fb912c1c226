/*
 * Reports a failed serial open twice: as a line on standard error, led by the application name,
 * and in a non-modal warning box that holds this call in a local event loop until the box is
 * finished.
 */
#include "app/port_message.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QString>
#include <cstdio>

namespace vfd {

void ShowPortMessage(const OpenFailure& failure) {
  const std::string line =
      QCoreApplication::applicationName().toStdString() + ": " + OpenFailureLine(failure) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  const auto qt = [](std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  };
  QMessageBox box(QMessageBox::Warning, qt(failure.caption), qt(failure.text), QMessageBox::Ok);
  box.setWindowModality(Qt::NonModal);
  QEventLoop wait;
  // Quitting the local loop on finished is what returns control to the caller; while it spins,
  // other windows keep getting their events.
  QObject::connect(&box, &QMessageBox::finished, &wait, &QEventLoop::quit);
  box.show();
  wait.exec();
}

}  // namespace vfd
