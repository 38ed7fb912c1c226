#pragma once
// Hex lines of frames for the two logs, and the rule that keeps repeats out of them.

#include <cstdint>
#include <span>
#include <string>

#include "widgets/controls.h"

namespace vfd {

// Three characters: the upper-case hex digits of b and a blank ("0A ").
std::string ByteToHex(std::uint8_t b);

// Replaces line with the hex line of bytes (three characters per byte).
void HexLine(std::span<const std::uint8_t> bytes, std::string& line);

// Appends line to memo unless it equals the memo's last line.
void AddLogLine(Lines& memo, const std::string& line);

}  // namespace vfd
