/*
 * Turns a decoded reply into screen text. The record found by drive type and parameter number
 * picks the path: state and mode words become words from the display tables, other quantities a
 * number in the record's display kind followed by its unit, and a number with no record "P", the
 * number, ": " and the raw value. QuantityOf and ExactValueText give the value to five significant
 * digits, apart from the label, and ConditionOfStateWord reads only the fault and running bits.
 */
#include "core/protocol/reply_text.h"

#include <optional>

#include "core/protocol/display_tables.h"
#include "core/protocol/fixed_text.h"

namespace vfd {

namespace {

// Bits 0..5 hold a code, bit 6 marks a fault, bit 7 is the running or forward bit.
constexpr unsigned kCodeMask = 0x3F;
constexpr unsigned kFaultBit = 0x40;
constexpr unsigned kRunningBit = 0x80;  // state word: running; mode word: forward

// A table's text, or the code spelled out after `label` when the table has none.
std::string TextOrCode(std::optional<std::string_view> text, std::string_view label,
                       unsigned code) {
  if (text) return std::string(*text);
  return std::string(label) + WholeText(code);
}

std::string StateWordText(unsigned v) {
  const unsigned code = v & kCodeMask;
  // With the fault bit set the code is a fault code and the running bit is not shown.
  if (v & kFaultBit) return TextOrCode(FaultText(code), "Hiba kód ", code);
  std::string text = (v & kRunningBit) ? "Megy" : "Áll";
  // Code 0 adds nothing: 0x80 gives "Megy" alone.
  if (code != 0) text += " " + TextOrCode(StateText(code), "kód ", code);
  return text;
}

std::string ModeWordText(unsigned v) {
  // Only the value 0 omits the control source; 0x80 gives "Előre terminál" and 0x01 "Hátra
  // s.kapocs".
  if (v == 0) return "Hátra";
  const unsigned code = v & kCodeMask;
  const std::string direction = (v & kRunningBit) ? "Előre" : "Hátra";
  return direction + " " + TextOrCode(ControlSourceText(code), "kód ", code);
}

std::string NumberText(unsigned v, int displayKind, std::string_view separator) {
  switch (displayKind) {
    case 1:
      // Three significant digits: 123 gives "12,3", but 1234 rounds to "123,0", and 9999 falls to
      // "1,00E+003".
      return FixedText(v, 1, 3, 1, separator);
    case 2:
      return FixedText(v, 2, 3, 2, separator);
    default:  // the tables hold only kinds 0, 1 and 2
      return WholeText(v);
  }
}

// Enough significant digits for every 16-bit value in every display kind.
constexpr int kExactPrecision = 5;

}  // namespace

// The decimals equal the display kind; 65535 in kind 2 needs all five digits: "655,35".
std::string ExactValueText(unsigned raw, int displayKind, std::string_view separator) {
  return FixedText(raw, displayKind, kExactPrecision, displayKind, separator);
}

std::optional<ReplyQuantity> QuantityOf(const Reply& reply, DriveType type,
                                        std::string_view separator) {
  const ParameterRecord* record = FindParameter(type, reply.parameter);
  // Nothing for a number with no record and for the two words, which have no numeric value.
  if (!record || IsWord(record->quantity)) return std::nullopt;
  return ReplyQuantity{ExactValueText(reply.value, record->displayKind, separator), record->unit};
}

DriveCondition ConditionOfStateWord(std::uint16_t word) {
  // The fault bit outranks the running bit.
  if (word & kFaultBit) return DriveCondition::kFault;
  return (word & kRunningBit) ? DriveCondition::kRuns : DriveCondition::kStands;
}

std::string ReplyText(const Reply& reply, DriveType type, std::string_view separator) {
  const unsigned v = reply.value;
  const ParameterRecord* record = FindParameter(type, reply.parameter);
  // Short enough for the label at its large face: the numbers must not be clipped.
  if (!record) return "P" + WholeText(reply.parameter) + ": " + WholeText(v);
  if (record->quantity == Quantity::kStateWord) return StateWordText(v);
  if (record->quantity == Quantity::kModeWord) return ModeWordText(v);
  return NumberText(v, record->displayKind, separator) + std::string(record->unit);
}

// Trims blanks at both ends, so the eight-character table texts can be shown bare: "  R fék "
// gives "R fék"; all blanks give empty text.
std::string_view WithoutPadding(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace vfd
