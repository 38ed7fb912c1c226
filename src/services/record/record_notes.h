#pragma once
// The record's own lines, beside the ticks': the ticks it could not write, the file a
// file follows, the program's output lost, the end of the record. Same columns as a tick's line,
// the text in the result column and no tick.

#include <string>
#include <string_view>

#include "core/link/port_keeper.h"
#include "services/record/record_queue.h"

namespace vfd {

void AppendNoteLine(std::string& line, std::string_view time, std::string_view note);

// "kimaradt a naplóból 226 ütem: 120–345"; one tick: "kimaradt a naplóból 1 ütem: 120".
std::string LostTicksText(const LostTicks& lost);

// The line of another port chosen, the port lost, or the port back with the gap.
std::string PortEventText(const PortEvent& event);

enum class StandardStream { kOutput, kError };
// "a szabványos kimenet sorai elvesznek: senki sem olvassa": a write to the stream failed
// with the system's `error`; EAGAIN: its reader stopped taking lines.
std::string LostOutputText(StandardStream stream, int error);

}  // namespace vfd
