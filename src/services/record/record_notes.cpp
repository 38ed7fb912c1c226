/*
 * Builds the record's own note lines and their texts: lost ticks, port events and the program's
 * output streams failing. Each note goes into the note column of an otherwise empty row with the
 * same column count as a tick line. Causes of a failed output stream are looked up in a small
 * table first, and the file error text is the fallback.
 */
#include "services/record/record_notes.h"

#include <cerrno>

#include "core/base/csv_row.h"
#include "core/base/file_error_text.h"
#include "core/serial/open_error_text.h"
#include "services/record/record_line.h"
#include "services/record/record_texts.h"

namespace vfd {
namespace {

struct OutputCause {
  int error;
  std::string_view text;
};

// Where a stream's cause differs from a file's (FileErrorText): a terminal, not a disk.
constexpr OutputCause kOutputCauses[] = {
    {EIO, "a terminál vagy a kapcsolat megszakadt"},
    {EAGAIN, "az olvasója lemaradt"},
    {EBADF, "nincs megnyitva"},
};

}  // namespace

void AppendNoteLine(std::string& line, std::string_view time, std::string_view note) {
  // Quoted: a file's name may hold a quote.
  CsvRow(line, kRecordColumnCount).Time(time).To(kNoteColumn).Text(note).End();
}

std::string LostTicksText(const LostTicks& lost) {
  std::string text = std::string(kLostTicksText) + " " + std::to_string(lost.count) + " " +
                     std::string(kTicksWord) + ": " + std::to_string(lost.first);
  // A single lost tick has first == last and drops the dash: 1 tick at 120 gives "…1 ütem: 120".
  if (lost.last != lost.first) text += std::string(kTickRangeDash) + std::to_string(lost.last);
  return text;
}

std::string PortEventText(const PortEvent& event) {
  switch (event.kind) {
    case PortEvent::Kind::kChosen:
      return std::string(kPortChosenText) + event.port +
             std::string(event.opened ? "" : kPortNotOpenedText);
    case PortEvent::Kind::kLost: {
      // An empty cause text leaves off the parentheses entirely.
      const std::string_view cause = CauseText(event.cause);
      return std::string(kPortLostText) + event.port +
             (cause.empty() ? std::string() : " (" + std::string(cause) + ")");
    }
    case PortEvent::Kind::kBack:
      return std::string(kPortBackText) + event.port + ", " + std::to_string(event.gap.count()) +
             std::string(kPortGapText);
  }
  // Reached only for a kind outside the cases above, and it then yields an empty note.
  return {};
}

std::string LostOutputText(StandardStream stream, int error) {
  std::string text(stream == StandardStream::kOutput ? kStandardOutputText : kStandardErrorText);
  text += kOutputLinesLostText;
  // Stream-specific wording wins. For example EAGAIN reads as the reader falling behind, where
  // FileErrorText would describe a file.
  for (const OutputCause& cause : kOutputCauses) {
    if (cause.error == error) return text + std::string(cause.text);
  }
  return text + FileErrorText(error);
}

}  // namespace vfd
