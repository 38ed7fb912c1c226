/*
 * Maps each drive type to its parameter table and its terminal-command numbering. A parameter
 * number indexes a per-type constant array of quantities, the NBE family's being three entries
 * longer. ParameterOf searches the same array, so the two lookups undo each other. Terminal
 * command numbers are the enum places themselves for NBE, while RZA numbers close up the two
 * NBE-only places; TerminalOf and CommandNumberOf translate both ways.
 */
#include "sim/drive_type.h"

#include <array>
#include <span>

namespace vfd::sim {
namespace {

using enum Quantity;

// Indexed by parameter number.
constexpr std::array kRzaQuantities{
    kStateWord,
    kModeWord,
    kFrequency,
    kMotorCurrent,
    kControlSetpoint,
    kModifiedControlSetpoint,
    kRegulationSetpoint,
    kModifiedRegulationSetpoint,
    kFeedback,
    kAnalogInput1,
    kCounter1,
    kCounter2,
    kCycleCounter,
    kSpeed,
    kInputPower,
    kMainsVoltage,
    kDcLinkVoltage,
    kMotorVoltage,
    kProduction,
    kPowerOnHours,
    kRunHours,
    kDigitalInputs,
    kTorque,
    kRelays,
    kMotorPotentiometer,
};
// Ties the table lengths to the sizes the header states.
static_assert(kRzaQuantities.size() == 25);

constexpr std::array kNbeQuantities{
    kStateWord,
    kModeWord,
    kFrequency,
    kMotorCurrent,
    kControlSetpoint,
    kModifiedControlSetpoint,
    kRegulationSetpoint,
    kModifiedRegulationSetpoint,
    kFeedback,
    kAnalogInput1,
    kAnalogInput2,
    kCounter1,
    kCounter2,
    kCycleCounter,
    kSpeed,
    kEncoderSpeed,
    kInputPower,
    kMainsVoltage,
    kDcLinkVoltage,
    kMotorVoltage,
    kProduction,
    kHeatSinkTemperature,
    kPowerOnHours,
    kRunHours,
    kDigitalInputs,
    kTorque,
    kRelays,
    kMotorPotentiometer,
};
static_assert(kNbeQuantities.size() == 28);

// Any type other than kRza gets the NBE table.
std::span<const Quantity> Quantities(DriveType type) {
  if (type == DriveType::kRza) return kRzaQuantities;
  return kNbeQuantities;
}

constexpr unsigned kAnalogSwapNumber = 18;
constexpr unsigned kIfaPositionZeroNumber = 26;

}  // namespace

std::optional<DriveType> DriveTypeFromName(std::string_view name) {
  if (name == "rza") return DriveType::kRza;
  if (name == "nbe" || name == "nbk" || name == "nbt") return DriveType::kNbe;
  return std::nullopt;
}

std::string_view DriveTypeName(DriveType type) {
  return type == DriveType::kRza ? "RZA" : "NBE/NBK/NBT";
}

std::optional<Terminal> TerminalOf(DriveType type, unsigned commandNumber) {
  // Command number 0 never names an input.
  if (commandNumber < 1) return std::nullopt;
  if (type == DriveType::kNbe) {
    if (commandNumber > kTerminalCount) return std::nullopt;
    return static_cast<Terminal>(commandNumber);
  }
  // RZA: the places of the analog swap (18) and the IFA position zero (26) are closed up.
  unsigned place = commandNumber;
  // The second test uses the already shifted place: RZA 17 gives kProgramStep, 18 gives 19
  // (kModify), 24 gives 25 (kCounter2Zero), 25 gives 27 (kProgram1), 32 gives 34 (kProgram8), 33
  // gives 35 and so nothing.
  if (commandNumber >= kAnalogSwapNumber) ++place;
  if (place >= kIfaPositionZeroNumber) ++place;
  if (place > kTerminalCount) return std::nullopt;
  return static_cast<Terminal>(place);
}

std::optional<unsigned> CommandNumberOf(DriveType type, Terminal terminal) {
  const auto place = static_cast<unsigned>(terminal);
  if (type == DriveType::kNbe) return place;
  // Reverses the shifts: kModify (19) gives 18, kProgram1 (27) gives 25, and the two NBE-only
  // places give nothing.
  if (place == kAnalogSwapNumber || place == kIfaPositionZeroNumber) return std::nullopt;
  if (place < kAnalogSwapNumber) return place;
  if (place < kIfaPositionZeroNumber) return place - 1;
  return place - 2;
}

std::optional<Quantity> QuantityOf(DriveType type, unsigned parameter) {
  const auto quantities = Quantities(type);
  // Parameter numbers are 0-based, so 25 is already past the RZA table.
  if (parameter >= quantities.size()) return std::nullopt;
  return quantities[parameter];
}

std::optional<unsigned> ParameterOf(DriveType type, Quantity quantity) {
  const auto quantities = Quantities(type);
  // Linear search returning the first index that holds the quantity; kAnalogInput2, absent from
  // the RZA table, gives nothing.
  for (unsigned i = 0; i < quantities.size(); ++i) {
    if (quantities[i] == quantity) return i;
  }
  return std::nullopt;
}

}  // namespace vfd::sim
