#pragma once
// A test sequence file read and checked: its text, its steps, and its SHA-256 for the report,
// or the Hungarian reason ("teszt.txt:3:7: hiba: ...") why it cannot run.

#include <QString>
#include <string>

#include "core/base/result.h"
#include "services/sequence/sequence.h"

namespace vfd {

struct SequenceFile {
  QString path;
  std::string name;  // as the messages and the report give it
  std::string text;
  std::string sha256;  // lower-case hex
  Sequence sequence;
};

Result<SequenceFile> ReadSequenceFile(const QString& path);

}  // namespace vfd
