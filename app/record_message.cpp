/*
 * Reports a failure of the run record on standard error and in a non-modal warning box that
 * deletes itself when closed, so the call returns at once.
 */
#include "app/record_message.h"

#include <QMessageBox>
#include <QString>
#include <cstdio>

#include "app/command_line.h"
#include "widgets/qt_text.h"

namespace vfd {

void ShowRecordFailure(std::string_view message) {
  std::fprintf(stderr, "%s: %.*s\n", kProgramName.data(), static_cast<int>(message.size()),
               message.data());
  auto* box =
      new QMessageBox(QMessageBox::Warning, QtText(kProgramName), QtText(message), QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

}  // namespace vfd
