/*
 * Translates between wire numbers and what they stand for on the two drive types. Terminal command
 * numbers equal the terminal's place on NBE; any other type skips places 18 and 26, and
 * CommandNumberOf undoes TerminalOf. Parameter numbers map to quantities through the codec's
 * parameter table.
 */
#include "programs/sim/drive_type.h"

namespace vfd::sim {
namespace {

constexpr unsigned kAnalogSwapNumber = 18;
constexpr unsigned kIfaPositionZeroNumber = 26;

}  // namespace

std::optional<Terminal> TerminalOf(DriveType type, unsigned commandNumber) {
  if (commandNumber < 1) return std::nullopt;
  if (type == DriveType::kNbe) {
    // NBE command numbers run 1 to 34, straight onto the enum.
    if (commandNumber > kTerminalCount) return std::nullopt;
    return static_cast<Terminal>(commandNumber);
  }
  // RZA: the places of the analog swap (18) and the IFA position zero (26) are closed up.
  unsigned place = commandNumber;
  // Each skipped place at or below the shifted number pushes it up one: command 18 gives place 19
  // (kModify), command 25 gives 26 then 27 (kProgram1), command 33 gives 35 and is refused.
  if (commandNumber >= kAnalogSwapNumber) ++place;
  if (place >= kIfaPositionZeroNumber) ++place;
  if (place > kTerminalCount) return std::nullopt;
  return static_cast<Terminal>(place);
}

std::optional<unsigned> CommandNumberOf(DriveType type, Terminal terminal) {
  const auto place = static_cast<unsigned>(terminal);
  if (type == DriveType::kNbe) return place;
  // Going back, places above each gap drop by one per gap passed: kModify (19) gives 18, kProgram8
  // (34) gives 32.
  if (place == kAnalogSwapNumber || place == kIfaPositionZeroNumber) return std::nullopt;
  if (place < kAnalogSwapNumber) return place;
  if (place < kIfaPositionZeroNumber) return place - 1;
  return place - 2;
}

std::optional<Quantity> QuantityOf(DriveType type, unsigned parameter) {
  const ParameterRecord* record = FindParameter(type, parameter);
  if (record == nullptr) return std::nullopt;
  return record->quantity;
}

std::optional<unsigned> ParameterOf(DriveType type, Quantity quantity) {
  const auto table = ParameterTable(type);
  for (unsigned i = 0; i < table.size(); ++i) {
    // The table index is the parameter number, and the first entry holding the quantity wins.
    if (table[i].quantity == quantity) return i;
  }
  return std::nullopt;
}

}  // namespace vfd::sim
