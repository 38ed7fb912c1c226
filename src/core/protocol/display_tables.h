#pragma once
// Constant tables that give a reply's parameter number and value a meaning on screen.
// Texts are UTF-8.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/protocol/drive_type.h"

namespace vfd {

// What a parameter number stands for. The two types number them apart: the NBE/NBK/NBT
// table has three more (a second analog input, the encoder speed, the heat sink temperature).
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
  kMotorPotentiometer,
};

// The state word: the same parameter number, and the same reading, in both tables.
inline constexpr std::uint8_t kStateWordParameter = 0;

// The state and mode words are decoded into words, not shown as numbers.
constexpr bool IsWord(Quantity quantity) {
  return quantity == Quantity::kStateWord || quantity == Quantity::kModeWord;
}

struct ParameterRecord {
  std::string_view name;
  int displayKind;  // 0 whole number, 1 tenths, 2 hundredths
  std::string_view unit;
  Quantity quantity;
};

// RZA: 25 records; NBE/NBK/NBT: 28. A record's index is its parameter number.
std::span<const ParameterRecord> ParameterTable(DriveType type);
// The record of a parameter number, or nullptr at or past the table's end.
const ParameterRecord* FindParameter(DriveType type, unsigned number);

// Text of a code, or nothing at or past the table's end (47, 33 and 5 texts).
std::optional<std::string_view> FaultText(unsigned code);
std::optional<std::string_view> StateText(unsigned code);
std::optional<std::string_view> ControlSourceText(unsigned code);

}  // namespace vfd
