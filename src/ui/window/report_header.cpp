/*
 * Builds the header of a run report from the panel engine's selected drive and the cycle's port,
 * this host's name, the loaded sequence file's name and hash, and the operator and serial the
 * caller passes in. The start time is local wall-clock time with its UTC offset appended by
 * OffsetText.
 */
#include "ui/window/report_header.h"

#include <QDateTime>
#include <QSysInfo>

#include "core/base/local_time_text.h"
#include "core/protocol/drive_type.h"

namespace vfd {
namespace {

// "2026-12-15 22:50:01 +01:00"
std::string NowWithOffset() {
  // Read once, so the formatted time and the offset come from the same instant.
  const QDateTime now = QDateTime::currentDateTime();
  return now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")).toStdString() +
         OffsetText(std::chrono::seconds(now.offsetFromUtc()));
}

}  // namespace

ReportHeader MakeReportHeader(const PanelEngine& engine, const SequenceFile& file,
                              std::string operatorName, std::string driveSerial) {
  const OperatorWants& wants = engine.Wants();
  return {.startedAt = NowWithOffset(),
          .operatorName = std::move(operatorName),
          .machine = QSysInfo::machineHostName().toStdString(),
          .port = engine.Cycle().Options().portName,
          .driveAddress = wants.Address(),
          .driveType = std::string(DriveTypeName(wants.Type())),
          .driveSerial = std::move(driveSerial),
          .sequenceFile = file.name,
          .sequenceSha256 = file.sha256};
}

}  // namespace vfd
