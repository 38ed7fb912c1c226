/*
 * Reads a sequence file into a SequenceFile. It takes the name from the path, reads the bytes up
 * to a size cap, hashes them with SHA-256 as hex, then parses the text into steps. Each failing
 * step returns a Failure whose text begins with the file's name.
 */
#include "ui/window/sequence_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "services/sequence/sequence_parser.h"

namespace vfd {

Result<SequenceFile> ReadSequenceFile(const QString& path) {
  SequenceFile file;
  file.path = path;
  file.name = QFileInfo(path).fileName().toStdString();
  QFile reading(path);
  if (!reading.open(QIODevice::ReadOnly)) {
    return Failure{file.name + ": nem olvasható: " + reading.errorString().toStdString()};
  }
  constexpr auto kMostBytes = static_cast<qint64>(kMostSequenceFileBytes);
  if (reading.size() > kMostBytes) {
    // The cap is shown in whole kB, rounded down by the shift.
    return Failure{file.name + ": túl nagy egy tesztsorozatnak (legfeljebb " +
                   std::to_string(kMostSequenceFileBytes >> 10) + " kB)"};
  }
  // At most one byte past the cap is read, so a file that grew after the size check still cannot
  // make the read unbounded. The hash covers exactly the bytes that are parsed.
  const QByteArray bytes = reading.read(kMostBytes + 1);
  file.text = bytes.toStdString();
  file.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
  ParsedSequence parsed = ParseSequence(file.text);
  if (!parsed.sequence) return Failure{SequenceErrorText(file.name, *parsed.error)};
  file.sequence = std::move(*parsed.sequence);
  return file;
}

}  // namespace vfd
