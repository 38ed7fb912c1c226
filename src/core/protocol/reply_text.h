#pragma once
// The reply label's text for a decoded reply.

#include <optional>
#include <string>
#include <string_view>

#include "core/protocol/drive_type.h"
#include "core/protocol/reply_frame.h"

namespace vfd {

// The state word (parameter 0) and the mode word (1) are spelled out in words; any other
// number is rendered by its record in the type's parameter table, with the unit directly
// after the number.
// Codes and numbers that no table holds are shown with their number, never left blank, and
// short enough (12 characters at most) that the label shows them whole:
//   fault code 47-63       "Hiba kód 52"
//   state code 33-63       "Megy kód 40" / "Áll kód 40"
//   control source 5-63    "Előre kód 7" / "Hátra kód 7"
//   parameter, no record   "P40: 1234" (the raw value in decimal)
std::string ReplyText(const Reply& reply, DriveType type, std::string_view separator);
// The text without the blanks that pad some of them for the label's width: the words alone,
// as a file or a subscriber wants them.
std::string_view WithoutPadding(std::string_view text);

// A value in its unit as a file that computes with it wants it: exactly, never with an
// exponent ("1000,0" where the label says "1,00E+003").
std::string ExactValueText(unsigned raw, int displayKind, std::string_view separator);

// An accepted reply as a number and its unit ("50,0", "Hz"); nothing for the state and mode
// words, which are words, and for a parameter that no table holds.
struct ReplyQuantity {
  std::string number;
  std::string_view unit;
};
std::optional<ReplyQuantity> QuantityOf(const Reply& reply, DriveType type,
                                        std::string_view separator);
// How a drive stands by its state word, at a glance: a fault outweighs running.
enum class DriveCondition { kStands, kRuns, kFault };
DriveCondition ConditionOfStateWord(std::uint16_t word);

}  // namespace vfd
