#include "record/record_notes.h"

#include "record/record_line.h"
#include "record/record_texts.h"

namespace vfd {

void AppendNoteLine(std::string& line, std::string_view time, std::string_view note) {
  constexpr char kSeparator = ';';
  line.append(time);
  line.append(kNoteColumn, kSeparator);
  line += '"';
  for (char c : note) {
    if (c == '"') line += '"';  // a file's name may hold one
    line += c;
  }
  line += '"';
  line.append(kRecordColumns.size() - 1 - kNoteColumn, kSeparator);
  line.append(kRecordLineEnd);
}

std::string LostTicksText(const LostTicks& lost) {
  std::string text = std::string(kLostTicksText) + " " + std::to_string(lost.count) + " " +
                     std::string(kTicksWord) + ": " + std::to_string(lost.first);
  if (lost.last != lost.first) text += std::string(kTickRangeDash) + std::to_string(lost.last);
  return text;
}

}  // namespace vfd
