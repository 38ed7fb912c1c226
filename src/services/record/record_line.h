#pragma once
// The lines of the run record, as the CSV of core/base/csv_field.h; its time column is the text of
// LocalTimeText.

#include <string>
#include <string_view>

#include "core/base/local_time_text.h"
#include "core/link/link_watch.h"
#include "core/link/tick_report.h"

namespace vfd {

// The header row, line end included.
std::string RecordHeader();

// One tick: its time, number, the frame sent, the bytes read and what became of them.
void AppendTickLine(std::string& line, std::string_view time, const TickReport& report);
// A line of its own for the link falling silent or answering again. Silent, it says since
// when: `lastReply` is the time of the last accepted reply, empty when none came yet.
void AppendLinkLine(std::string& line, std::string_view time, std::uint32_t tick,
                    const LinkEvent& event, std::string_view lastReply);

}  // namespace vfd
