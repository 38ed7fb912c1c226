#include "app/port_message.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QString>

namespace vfd {

void ShowPortMessage(std::string_view text, std::string_view caption) {
  const auto qt = [](std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  };
  QMessageBox box(QMessageBox::Warning, qt(caption), qt(text), QMessageBox::Ok);
  box.setWindowModality(Qt::NonModal);
  QEventLoop wait;
  QObject::connect(&box, &QMessageBox::finished, &wait, &QEventLoop::quit);
  box.show();
  wait.exec();
}

}  // namespace vfd
