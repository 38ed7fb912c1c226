/*
 * Routes the program's writes to standard output and standard error through the platform writer,
 * keeping for each stream the first error it reported. NoteLostOutput later turns each kept error
 * into one line of the run record. A failed write never reaches its caller: the line is lost and
 * the call returns as usual.
 */
#include "programs/common/program_output.h"

#include <atomic>
#include <string>

#include "programs/common/command_line.h"
#include "programs/common/program_output_p.h"
#include "services/record/record_notes.h"
#include "services/record/run_record.h"

namespace vfd {
namespace {

constexpr StandardStream kStreams[] = {StandardStream::kOutput, StandardStream::kError};

// The first error each stream gave, 0 while none; from any thread.
std::atomic<int> firstErrors[std::size(kStreams)];

std::atomic<int>& FirstError(StandardStream stream) {
  return firstErrors[static_cast<std::size_t>(stream)];
}

void Write(StandardStream stream, std::string_view text) {
  const int error = WriteStandardStream(stream, text);
  if (error == 0) return;
  int none = 0;
  // Only the first error is kept: the exchange succeeds only while the slot still holds 0, so a
  // later failure from any thread leaves it.
  FirstError(stream).compare_exchange_strong(none, error);
}

}  // namespace

void WriteOutput(std::string_view text) {
  Write(StandardStream::kOutput, text);
}

void WriteError(std::string_view text) {
  Write(StandardStream::kError, text);
}

void WriteErrorLine(std::string_view text) {
  std::string line(kProgramName);
  line.append(": ").append(text).append("\n");
  WriteError(line);
}

void NoteLostOutput(RunRecord& record) {
  for (const StandardStream stream : kStreams) {
    // A stream that never failed still holds 0 and adds nothing to the record.
    if (const int error = FirstError(stream).load(); error != 0) {
      record.NoteOnce(LostOutputText(stream, error));
    }
  }
}

void PrintRecordMessages(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) WriteErrorLine(message);
}

}  // namespace vfd
