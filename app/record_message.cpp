#include "app/record_message.h"

#include <QMessageBox>
#include <QString>
#include <cstdio>

#include "app/command_line.h"

namespace vfd {

void ShowRecordFailure(std::string_view message) {
  std::fprintf(stderr, "%s: %.*s\n", kProgramName.data(), static_cast<int>(message.size()),
               message.data());
  const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8(kProgramName.data()), text,
                              QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

}  // namespace vfd
