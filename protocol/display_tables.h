#pragma once
// Constant tables that give a reply's parameter number and value a meaning on screen.
// Texts are UTF-8.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vfd {

struct ParameterRecord {
  std::string_view name;
  int displayKind;  // 0 whole number, 1 tenths, 2 hundredths
  std::string_view unit;
};

// Drive type index 0 is RZA (25 records); any other index NBE/NBK/NBT (28 records).
std::span<const ParameterRecord> ParameterTable(int driveTypeIndex);
// The record of a parameter number, or nullptr at or past the table's end.
const ParameterRecord* FindParameter(int driveTypeIndex, unsigned number);

// Text of a code, or nothing at or past the table's end (47, 33 and 5 texts).
std::optional<std::string_view> FaultText(unsigned code);
std::optional<std::string_view> StateText(unsigned code);
std::optional<std::string_view> ControlSourceText(unsigned code);

}  // namespace vfd
