#include "record/record_notes.h"

#include "csv/csv_row.h"
#include "record/record_line.h"
#include "record/record_texts.h"

namespace vfd {

void AppendNoteLine(std::string& line, std::string_view time, std::string_view note) {
  // Quoted: a file's name may hold a quote.
  CsvRow(line, kRecordColumnCount).Time(time).To(kNoteColumn).Text(note).End();
}

std::string LostTicksText(const LostTicks& lost) {
  std::string text = std::string(kLostTicksText) + " " + std::to_string(lost.count) + " " +
                     std::string(kTicksWord) + ": " + std::to_string(lost.first);
  if (lost.last != lost.first) text += std::string(kTickRangeDash) + std::to_string(lost.last);
  return text;
}

}  // namespace vfd
