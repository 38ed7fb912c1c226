/*
 * Writes an open failure as one standard-error line, prefixed with the Qt application's name.
 */
#include "programs/common/port_message.h"

#include <QCoreApplication>
#include <QString>

#include "programs/common/program_output.h"

namespace vfd {

void PrintPortMessage(const OpenFailure& failure) {
  const std::string line =
      QCoreApplication::applicationName().toStdString() + ": " + OpenFailureLine(failure) + "\n";
  WriteError(line);
}

}  // namespace vfd
