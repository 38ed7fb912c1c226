/*
 * Turns a step's names into what the line uses: a box number from the command catalogue, a
 * ValueRef built from a row of the drive type's parameter table, and a quantity or setpoint
 * checked against the unit it is written in. Names match with ASCII letters in any case, through
 * SameName, and each refusal comes back as a Failure carrying its message. Raw replies are scaled
 * by the value's decimals and shown with the caller's decimal separator. Comparisons allow half
 * the last digit the drive reports.
 */
#include "services/sequence/sequence_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

#include "core/protocol/display_tables.h"
#include "core/protocol/fixed_text.h"
#include "engine/panel/command_catalogue.h"
#include "engine/panel/setpoint_kinds.h"
#include "services/sequence/shown_text.h"

namespace vfd {
namespace {

// Only A–Z is folded, so the bytes of a multibyte UTF-8 letter pass through unchanged. An accented
// capital therefore never matches its lower-case form.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal but for the case of ASCII letters: accented letters are taken as written.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

// Ten to the power of decimals: 2 decimals give 100, so ValueOf reads a raw 2490 as 24.9.
double Scale(int decimals) {
  return std::pow(10.0, decimals);
}

}  // namespace

Result<int> ResolveBox(const BoxName& box, DriveType type) {
  const CommandEntry* found = nullptr;
  if (const int* number = std::get_if<int>(&box)) {
    // Box numbers count from 1 and the catalogue from 0, so number 1 is entry 0. Zero, negatives
    // and numbers past kCommandCount are refused with the valid range in the message.
    if (*number >= 1 && *number <= kCommandCount) {
      found = &kCommandCatalogue[static_cast<std::size_t>(*number - 1)];
    } else {
      return Failure{"nincs " + WholeText(*number) + ". parancs (1–" + WholeText(kCommandCount) +
                     ")"};
    }
  } else {
    const std::string& caption = std::get<std::string>(box);
    // The first matching caption wins, so a later entry with the same caption is never reached.
    const auto it =
        std::find_if(kCommandCatalogue.begin(), kCommandCatalogue.end(),
                     [&](const CommandEntry& e) { return SameName(e.caption, caption); });
    if (it == kCommandCatalogue.end())
      return Failure{"nincs ilyen parancs: " + QuotedText(caption)};
    found = &*it;
  }
  // A box marked nbeOnly is refused only under kRza; any other type takes it.
  if (found->nbeOnly && type == DriveType::kRza) {
    return Failure{"a(z) " + QuotedText(found->caption) + " parancs az " +
                   std::string(DriveTypeName(type)) + " típusnál nincs"};
  }
  return found->box;
}

Result<ValueRef> ResolveValue(const ValueName& value, std::uint8_t selectedAddress,
                              DriveType type) {
  const std::span<const ParameterRecord> table = ParameterTable(type);
  // table.size() stands for not found. A negative number leaves it unchanged, and a name that
  // find_if misses yields end(), whose distance is also the size. Both cases land in the one check
  // below.
  std::size_t index = table.size();
  if (const int* number = std::get_if<int>(&value.parameter)) {
    // A parameter number is the table index itself, counting from 0, unlike box numbers.
    if (*number >= 0) index = static_cast<std::size_t>(*number);
  } else {
    const std::string& name = std::get<std::string>(value.parameter);
    index = static_cast<std::size_t>(
        std::find_if(table.begin(), table.end(),
                     [&](const ParameterRecord& r) { return SameName(r.name, name); }) -
        table.begin());
  }
  if (index >= table.size()) {
    const std::string named = std::holds_alternative<int>(value.parameter)
                                  ? WholeText(std::get<int>(value.parameter)) + ". paraméter"
                                  : QuotedText(std::get<std::string>(value.parameter));
    return Failure{"nincs ilyen érték a(z) " + std::string(DriveTypeName(type)) +
                   " típusnál: " + named};
  }
  const ParameterRecord& record = table[index];
  // An address written in the step wins over the selected drive's address.
  return ValueRef{.address = value.address.value_or(selectedAddress),
                  .parameter = static_cast<std::uint8_t>(index),
                  .type = type,
                  .name = std::string(record.name),
                  .unit = std::string(record.unit),
                  .decimals = record.displayKind,
                  .word = IsWord(record.quantity)};
}

Result<double> InUnitOf(const Amount& quantity, const ValueRef& value) {
  if (value.word) return Failure{"a(z) " + value.name + " nem szám, nem lehet összevetni"};
  // A quantity with no unit is taken in the value's unit. Units compare with ASCII case folded, so
  // "hz" matches "Hz".
  if (!quantity.unit.empty() && !SameName(quantity.unit, value.unit)) {
    const std::string unit = value.unit.empty() ? "nincs egysége" : "egysége " + value.unit;
    return Failure{"a(z) " + value.name + " " + unit + ", nem " + ShownText(quantity.unit)};
  }
  return quantity.number;
}

Result<int> SetpointKindOf(const Amount& setpoint) {
  // The kind is the position of the first matching entry in kSetpointUnits; an empty unit matches
  // an entry whose unit is empty.
  for (std::size_t kind = 0; kind < kSetpointUnits.size(); ++kind) {
    if (SameName(kSetpointUnits[kind].unit, setpoint.unit)) return static_cast<int>(kind);
  }
  return Failure{"az alapjel egysége Hz, %, s vagy semmi (pozíció), nem " +
                 QuotedText(setpoint.unit)};
}

double ValueOf(std::uint16_t raw, const ValueRef& value) {
  return raw / Scale(value.decimals);
}

std::string DecimalText(double number, int decimals, std::string_view separator) {
  char digits[64];
  // Fixed format never yields an exponent and rounds to `decimals` digits. If the 64-byte buffer
  // is too small, the text becomes "?". For example, 24.94 with 1 decimal and separator "," gives
  // "24,9".
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, decimals);
  std::string text = error == std::errc{} ? std::string(digits, end) : std::string("?");
  if (const std::size_t point = text.find('.'); point != std::string::npos) {
    text.replace(point, 1, separator);
  }
  return text;
}

std::string ValueText(double number, const ValueRef& value, std::string_view separator) {
  std::string text = DecimalText(number, value.decimals, separator);
  if (!value.unit.empty()) text += " " + value.unit;
  return text;
}

std::string ValueLabel(const ValueRef& value) {
  return WholeText(value.address) + ": " + value.name;
}

bool Meets(double number, Condition::Op op, double bound, double high, const ValueRef& value) {
  // With 1 decimal, half is 0.05. kLess with bound 25 then needs a reading below 24.95, so 24.9
  // passes. kEqual with bound 25 accepts 24.96, since the difference of 0.04 is under 0.05.
  // kBetween widens both of its ends by the same half.
  const double half = 0.5 / Scale(value.decimals);
  switch (op) {
    case Condition::Op::kLess:
      return number < bound - half;
    case Condition::Op::kLessOrEqual:
      return number <= bound + half;
    case Condition::Op::kGreater:
      return number > bound + half;
    case Condition::Op::kGreaterOrEqual:
      return number >= bound - half;
    case Condition::Op::kEqual:
      return std::abs(number - bound) < half;
    case Condition::Op::kNotEqual:
      return std::abs(number - bound) >= half;
    case Condition::Op::kBetween:
      return number >= bound - half && number <= high + half;
  }
  // Reached only for an op value outside the listed enumerators.
  return false;
}

}  // namespace vfd
