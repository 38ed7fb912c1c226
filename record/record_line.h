#pragma once
// The lines of the run record: CSV for a spreadsheet that needs no settings. Columns are
// separated by ';' and every text is quoted, so that a decimal comma ("50,0Hz") never splits
// a column; numbers stand bare. Lines end with CR LF.

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

#include "link/link_watch.h"
#include "link/tick_report.h"

namespace vfd {

inline constexpr std::string_view kRecordLineEnd = "\r\n";

// The header row, line end included.
std::string RecordHeader();

// One tick: its time, number, the frame sent, the bytes read and what became of them.
void AppendTickLine(std::string& line, std::string_view time, const TickReport& report);
// A line of its own for the link falling silent or answering again.
void AppendLinkLine(std::string& line, std::string_view time, std::uint32_t tick,
                    const LinkEvent& event);

// "2026-12-15T09:42:17.123": ISO 8601, local time, milliseconds. The calendar part is worked
// out once a second; the milliseconds on every call.
class LocalTimeText {
 public:
  std::string_view operator()(std::chrono::system_clock::time_point time);

 private:
  std::time_t second_ = -1;
  char text_[24] = {};
};

}  // namespace vfd
