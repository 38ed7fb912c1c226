#pragma once
// The program's own lines on standard output and standard error. They are the program's to
// write, never to die of or to wait for: a reader that left (a pipe's, a connection's), a
// terminal gone, a full disk or a reader that stopped reading costs the line and nothing
// more, and the run goes on as it would have. What was lost is kept for the run record,
// which says it once per stream. Every line the program prints goes through here.
//
//   GuardStandardStreams();  // first thing in main
//   WriteErrorLine("a port nem nyílik meg");

#include <string>
#include <string_view>
#include <vector>

namespace vfd {

class RunRecord;

// Before the first line: a write to a pipe whose reader left fails with EPIPE instead of
// ending the program (SIGPIPE ignored; nothing on Windows, which has no such signal).
void GuardStandardStreams();

// The text as it is, on standard output; on standard error.
void WriteOutput(std::string_view text);
void WriteError(std::string_view text);
// "drive-panel: TEXT" and a line's end, in one write to standard error.
void WriteErrorLine(std::string_view text);

// For each stream that lost a line so far, the record's line saying so (the stream and the
// cause of its first loss), noted into `record` once. The tick's thread only, as Note.
void NoteLostOutput(RunRecord& record);

// The run record's messages (RunRecord::TakeMessages), each as a line on standard error.
void PrintRecordMessages(const std::vector<std::string>& messages);

}  // namespace vfd
