#pragma once
// The two drive types and what sets them apart on the wire: how terminal commands are
// numbered and which quantity each parameter number stands for.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vfd::sim {

enum class DriveType { kRza, kNbe };  // kNbe: the NBE/NBK/NBT family

// "rza", or "nbe", "nbk", "nbt" for the family.
std::optional<DriveType> DriveTypeFromName(std::string_view name);
std::string_view DriveTypeName(DriveType type);  // "RZA" or "NBE/NBK/NBT"

// The terminal-block inputs, valued as their place in the panel's command list.
enum class Terminal : std::uint8_t {
  kStartSwitch = 1,
  kStartButton,
  kForwardReverse,
  kJogNormal,
  kJogInverse,
  kExternalFault,
  kAcknowledge,
  kStop,
  kCoast,
  kDcBrake,
  kFrequencyHold,
  kMotorPotUp,
  kMotorPotDown,
  kControlRegulation,
  kProgramInhibit,
  kProgramStop,
  kProgramStep,
  kAnalogSwap,  // NBE/NBK/NBT only
  kModify,
  kCounter1Up,
  kCounter1Down,
  kCounter1Zero,
  kCounter2Up,
  kCounter2Down,
  kCounter2Zero,
  kIfaPositionZero,  // NBE/NBK/NBT only
  kProgram1,
  kProgram2,
  kProgram3,
  kProgram4,
  kProgram5,
  kProgram6,
  kProgram7,
  kProgram8,
};
inline constexpr int kTerminalCount = 34;

// The input a digital command number reaches on a drive of this type; nothing for a number
// the type does not know. An RZA drive numbers its 32 inputs 1 to 32 without the two that
// only the NBE/NBK/NBT family has.
std::optional<Terminal> TerminalOf(DriveType type, unsigned commandNumber);
// The inverse: the command number of an input, or nothing when the type lacks it.
std::optional<unsigned> CommandNumberOf(DriveType type, Terminal terminal);

// What a parameter number stands for; the NBE/NBK/NBT table has three more entries
// (a second analog input, the encoder speed and the heat sink temperature).
enum class Quantity {
  kStateWord,
  kModeWord,
  kFrequency,                   // 0.1 Hz
  kMotorCurrent,                // 0.1 A
  kControlSetpoint,             // 0.1 Hz
  kModifiedControlSetpoint,     // 0.1 Hz, with the motor potentiometer
  kRegulationSetpoint,          // 0.01 %
  kModifiedRegulationSetpoint,  // 0.01 %
  kFeedback,                    // 0.01 %
  kAnalogInput1,
  kAnalogInput2,
  kCounter1,
  kCounter2,
  kCycleCounter,
  kSpeed,                // rpm
  kEncoderSpeed,         // rpm
  kInputPower,           // 0.01 kW
  kMainsVoltage,         // V
  kDcLinkVoltage,        // V
  kMotorVoltage,         // 0.1 V
  kProduction,           // 0.1
  kHeatSinkTemperature,  // °C
  kPowerOnHours,
  kRunHours,
  kDigitalInputs,
  kTorque,  // Nm
  kRelays,
  kMotorPotentiometer,  // 0.1 Hz
};

// The quantity of a parameter number, or nothing at or past the type's table end (25, 28).
std::optional<Quantity> QuantityOf(DriveType type, unsigned parameter);
// The parameter number under which a type reports a quantity, or nothing if it has none.
std::optional<unsigned> ParameterOf(DriveType type, Quantity quantity);

}  // namespace vfd::sim
