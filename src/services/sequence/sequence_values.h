#pragma once
// What a step's names stand for on the line: a command box's number, a value's drive address
// and parameter with its unit, and quantities turned into the value's own numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/result.h"
#include "core/protocol/drive_type.h"
#include "services/sequence/sequence.h"

namespace vfd {

// A value a step reads: a parameter of the drive at `address`.
struct ValueRef {
  std::uint8_t address = 0;
  std::uint8_t parameter = 0;
  DriveType type = DriveType::kNbe;
  std::string name;   // the parameter's name in the type's table
  std::string unit;   // "Hz"; empty for none
  int decimals = 0;   // of the value in its unit
  bool word = false;  // the state or mode word: no number to compare
  bool operator==(const ValueRef&) const = default;
};

// The box by its number or caption (letters in any case); refused when the drive type has
// no such box.
Result<int> ResolveBox(const BoxName& box, DriveType type);

// The parameter by number or name (letters in any case), of the drive at the given address or
// else at `selectedAddress`.
Result<ValueRef> ResolveValue(const ValueName& value, std::uint8_t selectedAddress, DriveType type);

// The quantity as a number in the value's unit; refused when its unit is another one or the
// value is a word. A quantity without a unit is taken in the value's.
Result<double> InUnitOf(const Amount& quantity, const ValueRef& value);

// The analog kind whose unit the setpoint is given in (Hz: control, %: regulation, none:
// position, s: the RS485 time-out).
Result<int> SetpointKindOf(const Amount& setpoint);

// A reply's raw value in the value's unit.
double ValueOf(std::uint16_t raw, const ValueRef& value);

// "24,9": the number with `decimals` digits after the separator, never with an exponent.
std::string DecimalText(double number, int decimals, std::string_view separator);
// "24,9 Hz": the number as the drive gives it, with the separator, and its unit.
std::string ValueText(double number, const ValueRef& value, std::string_view separator);
// "1: frekvencia", the value's name in a list of several drives' values.
std::string ValueLabel(const ValueRef& value);

// Whether the value meets the condition, its bounds in the value's unit. Equal means within
// half the last digit the drive reports.
bool Meets(double number, Condition::Op op, double bound, double high, const ValueRef& value);

}  // namespace vfd
