/*
 * Maps the words of a sequence file to their meanings: keywords in Hungarian, with and without
 * accents, and in English; duration units with their factor to milliseconds; and comparison
 * operators. Keyword and unit lookups fold ASCII capitals to lower case and then search their
 * table in order. Operators are matched exactly as written. WordText goes the other way and
 * returns the first spelling listed for a word. A miss gives kNone, an empty view or nullopt.
 */
#include "services/sequence/sequence_words.h"

#include <algorithm>
#include <array>
#include <string>

namespace vfd {
namespace {

struct Spelling {
  std::string_view text;
  Word word;
};

// The first spelling of each keyword is the one messages use.
constexpr std::array kSpellings{
    Spelling{"be", Word::kOn},
    Spelling{"on", Word::kOn},
    Spelling{"ki", Word::kOff},
    Spelling{"off", Word::kOff},
    Spelling{"impulzus", Word::kPulse},
    Spelling{"pulse", Word::kPulse},
    Spelling{"alapjel", Word::kSetpoint},
    Spelling{"setpoint", Word::kSetpoint},
    Spelling{"érték", Word::kValue},
    Spelling{"ertek", Word::kValue},
    Spelling{"value", Word::kValue},
    Spelling{"vár", Word::kWait},
    Spelling{"var", Word::kWait},
    Spelling{"wait", Word::kWait},
    Spelling{"amíg", Word::kUntil},
    Spelling{"amig", Word::kUntil},
    Spelling{"until", Word::kUntil},
    Spelling{"legfeljebb", Word::kAtMost},
    Spelling{"max", Word::kAtMost},
    Spelling{"ellenőriz", Word::kCheck},
    Spelling{"ellenoriz", Word::kCheck},
    Spelling{"check", Word::kCheck},
    Spelling{"végig", Word::kThroughout},
    Spelling{"vegig", Word::kThroughout},
    Spelling{"for", Word::kThroughout},
    Spelling{"megjegyzés", Word::kNote},
    Spelling{"megjegyzes", Word::kNote},
    Spelling{"note", Word::kNote},
    Spelling{"ismétel", Word::kRepeat},
    Spelling{"ismetel", Word::kRepeat},
    Spelling{"repeat", Word::kRepeat},
    Spelling{"vége", Word::kEnd},
    Spelling{"vege", Word::kEnd},
    Spelling{"end", Word::kEnd},
    Spelling{"cím", Word::kAddress},
    Spelling{"cim", Word::kAddress},
    Spelling{"address", Word::kAddress},
};

struct DurationUnit {
  std::string_view text;
  double milliseconds;
};
// Each entry is the unit's factor to milliseconds: "s" and "mp" are both 1000, and "perc" and
// "min" are both 60000.
constexpr std::array kDurationUnits{
    DurationUnit{"ms", 1},       DurationUnit{"s", 1000},    DurationUnit{"mp", 1000},
    DurationUnit{"perc", 60000}, DurationUnit{"min", 60000},
};

struct OperatorSpelling {
  std::string_view text;
  Condition::Op op;
};
// Each entry is compared as a whole string, so "<" never matches "<=" and their order does not
// matter. Both "=" and "==" give kEqual, and no spelling here gives kBetween.
constexpr std::array kOperators{
    OperatorSpelling{"<", Condition::Op::kLess},
    OperatorSpelling{"<=", Condition::Op::kLessOrEqual},
    OperatorSpelling{">", Condition::Op::kGreater},
    OperatorSpelling{">=", Condition::Op::kGreaterOrEqual},
    OperatorSpelling{"=", Condition::Op::kEqual},
    OperatorSpelling{"==", Condition::Op::kEqual},
    OperatorSpelling{"!=", Condition::Op::kNotEqual},
};

// ASCII letters in lower case; the accented ones are written in lower case in the table and
// keywords are seldom typed in capitals.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char c) {
    // Adding 32 maps 'A'..'Z' onto 'a'..'z' in ASCII. A keyword typed with a capital accented
    // letter keeps that letter's bytes and so finds no spelling.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  });
  return lower;
}

}  // namespace

Word WordOf(std::string_view text) {
  const std::string lower = Lower(text);
  for (const Spelling& spelling : kSpellings) {
    // Compared after folding, so "BE" becomes "be" and gives kOn.
    if (spelling.text == lower) return spelling.word;
  }
  return Word::kNone;
}

std::string_view WordText(Word word) {
  for (const Spelling& spelling : kSpellings) {
    // The first match wins, so kOn gives "be". A word with no spelling in the table, such as
    // kNone, gives an empty view.
    if (spelling.word == word) return spelling.text;
  }
  return {};
}

std::optional<double> DurationScale(std::string_view unit) {
  const std::string lower = Lower(unit);
  for (const DurationUnit& known : kDurationUnits) {
    // "MS" folds to "ms" and gives 1; an unlisted unit such as "sec" gives nullopt.
    if (known.text == lower) return known.milliseconds;
  }
  return std::nullopt;
}

std::optional<Condition::Op> OperatorOf(std::string_view text) {
  for (const OperatorSpelling& spelling : kOperators) {
    // Matched as written, with no folding or trimming, so " <" with a leading space is not an
    // operator.
    if (spelling.text == text) return spelling.op;
  }
  return std::nullopt;
}

}  // namespace vfd
