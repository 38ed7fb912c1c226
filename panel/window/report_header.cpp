/*
 * Fills a run report's header from the main form's current port, drive address and drive type,
 * this machine's host name and the sequence file. It stamps the header with the local time and its
 * offset from UTC.
 */
#include "panel/window/report_header.h"

#include <QDateTime>
#include <QSysInfo>
#include <QTimeZone>

#include "protocol/drive_type.h"

namespace vfd {
namespace {

// "2026-12-15 22:50:01 +01:00"
std::string NowWithOffset() {
  const QDateTime now = QDateTime::currentDateTime();
  const int offset = now.offsetFromUtc();
  // The sign is written on its own, so hours and minutes come from the magnitude; e.g. -12600
  // seconds gives 210 minutes, printed as -03:30.
  const int minutes = (offset < 0 ? -offset : offset) / 60;
  return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")).toStdString() +
         QStringLiteral("%1%2:%3")
             .arg(offset < 0 ? '-' : '+')
             .arg(minutes / 60, 2, 10, QChar('0'))
             .arg(minutes % 60, 2, 10, QChar('0'))
             .toStdString();
}

}  // namespace

ReportHeader MakeReportHeader(const MainForm& form, const SequenceFile& file,
                              std::string operatorName, std::string driveSerial) {
  const FormControls& controls = form.Controls();
  // The address is the combo's index plus one, as its items run from 1.
  return {.startedAt = NowWithOffset(),
          .operatorName = std::move(operatorName),
          .machine = QSysInfo::machineHostName().toStdString(),
          .port = form.Cycle().Options().portName,
          .driveAddress = static_cast<std::uint8_t>(controls.ComboBox3.ItemIndex() + 1),
          .driveType = std::string(DriveTypeName(DriveTypeOfIndex(controls.ComboBox4.ItemIndex()))),
          .driveSerial = std::move(driveSerial),
          .sequenceFile = file.name,
          .sequenceSha256 = file.sha256,
          .recordFile = std::string(kReportRecordFileName)};
}

}  // namespace vfd
