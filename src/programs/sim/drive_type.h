#pragma once
// What sets the two drive types apart on the wire: how terminal commands are numbered and
// which quantity each parameter number stands for.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/protocol/display_tables.h"
#include "core/protocol/drive_type.h"

namespace vfd::sim {

// The codec's: the types as the panel knows them, the quantities as its tables list them.
using vfd::DriveType;
using vfd::Quantity;

using vfd::DriveTypeFromName;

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

// The quantity of a parameter number, or nothing at or past the type's table end (25, 28);
// read from the codec's parameter tables.
std::optional<Quantity> QuantityOf(DriveType type, unsigned parameter);
// The parameter number under which a type reports a quantity, or nothing if it has none.
std::optional<unsigned> ParameterOf(DriveType type, Quantity quantity);

}  // namespace vfd::sim
