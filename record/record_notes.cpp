/*
 * Builds the record's free-text note line and the texts for lost ticks and for port events being
 * chosen, lost or back.
 */
#include "record/record_notes.h"

#include "csv/csv_row.h"
#include "record/record_line.h"
#include "record/record_texts.h"
#include "serial/open_error_text.h"

namespace vfd {

void AppendNoteLine(std::string& line, std::string_view time, std::string_view note) {
  // Quoted: a file's name may hold a quote.
  CsvRow(line, kRecordColumnCount).Time(time).To(kNoteColumn).Text(note).End();
}

// For example, count 3, first 10 and last 12 give the lost-ticks word, "3", the ticks word, ":
// 10", the dash and "12"; a single lost tick shows only its number.
std::string LostTicksText(const LostTicks& lost) {
  std::string text = std::string(kLostTicksText) + " " + std::to_string(lost.count) + " " +
                     std::string(kTicksWord) + ": " + std::to_string(lost.first);
  if (lost.last != lost.first) text += std::string(kTickRangeDash) + std::to_string(lost.last);
  return text;
}

std::string PortEventText(const PortEvent& event) {
  switch (event.kind) {
    case PortEvent::Kind::kChosen:
      return std::string(kPortChosenText) + event.port +
             std::string(event.opened ? "" : kPortNotOpenedText);
    case PortEvent::Kind::kLost: {
      const std::string_view cause = CauseText(event.cause);
      return std::string(kPortLostText) + event.port +
             (cause.empty() ? std::string() : " (" + std::string(cause) + ")");
    }
    case PortEvent::Kind::kBack:
      // The gap is shown as its duration's count in the duration's own unit.
      return std::string(kPortBackText) + event.port + ", " + std::to_string(event.gap.count()) +
             std::string(kPortGapText);
  }
  // Reached only for a kind outside the three cases; the result is then empty.
  return {};
}

}  // namespace vfd
