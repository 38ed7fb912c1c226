/*
 * Turns sequence text into a Sequence one line at a time: each line's step part is length-checked,
 * split into tokens by Tokens, and read by a LineReader whose methods take numbers, quantities,
 * ranges, durations, boxes and values in the order each keyword's grammar needs. Repeats wait on
 * an open stack until their closing keyword, so nested steps land in the innermost one. Faults are
 * thrown as Fault with a byte offset and caught per line, where the offset becomes a character
 * column; the first fault ends parsing and no partial sequence is returned.
 */
#include "services/sequence/sequence_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "services/sequence/sequence_words.h"
#include "services/sequence/shown_text.h"

namespace vfd {
namespace {

using std::chrono::milliseconds;

struct Token {
  // kRange is the two-point '..' between bounds; kOperator holds a whole run of <, >, = and !
  // characters, which OperatorOf checks only later.
  enum class Type { kWord, kString, kNumber, kOperator, kRange };
  Type type;
  std::string text;       // a string's without its quotes
  std::size_t start = 0;  // byte offset in the line
};

// Thrown inside the parser only: the first fault ends the reading.
struct Fault {
  std::size_t at;  // byte offset in the line
  std::string message;
};

// '\r' counts as blank, so the lines of a CRLF file end in no stray token.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsOperatorChar(char c) {
  return c == '<' || c == '>' || c == '=' || c == '!';
}

// The tokens of a line up to its comment.
std::vector<Token> Tokens(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (IsBlank(c)) {
      ++i;
    } else if (c == '#') {
      // '#' ends the line only here, between tokens; inside a string the loop below takes it as
      // text.
      break;
    } else if (c == '"') {
      Token token{Token::Type::kString, {}, i};
      ++i;
      for (;;) {
        // An unclosed string is reported at its opening quote.
        if (i >= line.size()) throw Fault{token.start, "lezáratlan idézőjel"};
        if (line[i] == '"') {
          // Two quotes in a row inside a string give one quote character in its text, and the
          // string goes on.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            token.text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        token.text += line[i++];
      }
      tokens.push_back(std::move(token));
    } else if (c == '.' && i + 1 < line.size() && line[i + 1] == '.') {
      tokens.push_back({Token::Type::kRange, "..", i});
      i += 2;
    } else if (IsOperatorChar(c)) {
      Token token{Token::Type::kOperator, {}, i};
      while (i < line.size() && IsOperatorChar(line[i])) token.text += line[i++];
      tokens.push_back(std::move(token));
    } else if (IsDigit(c) ||
               ((c == '-' || c == '+') && i + 1 < line.size() && IsDigit(line[i + 1]))) {
      // A sign starts a number only when a digit follows it; a lone '-' falls through to a word.
      Token token{Token::Type::kNumber, {}, i};
      token.text += line[i++];
      // A decimal comma or point, but not the first of a range's two points.
      while (i < line.size() &&
             (IsDigit(line[i]) || ((line[i] == ',' || line[i] == '.') && i + 1 < line.size() &&
                                   IsDigit(line[i + 1])))) {
        token.text += line[i++];
      }
      tokens.push_back(std::move(token));
    } else {
      // Everything else is a word, cut at a blank, '#', a quote, an operator character or '..', so
      // Frekvencia>=24 gives three tokens.
      Token token{Token::Type::kWord, {}, i};
      while (i < line.size() && !IsBlank(line[i]) && line[i] != '#' && line[i] != '"' &&
             !IsOperatorChar(line[i]) &&
             !(line[i] == '.' && i + 1 < line.size() && line[i + 1] == '.')) {
        token.text += line[i++];
      }
      tokens.push_back(std::move(token));
    }
  }
  return tokens;
}

// Walks one line's tokens with the cursor next_; each reading method either consumes what it needs
// or throws a Fault, so a step's grammar is simply the order in which ParseSequence calls them.
class LineReader {
 public:
  LineReader(std::string_view line, std::vector<Token> tokens)
      : line_(line), tokens_(std::move(tokens)) {}

  bool AtEnd() const { return next_ >= tokens_.size(); }
  const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }
  // At the end it points to where the comment starts, or to the line's end, so a missing part is
  // reported just after the step's text.
  std::size_t Here() const { return AtEnd() ? EndOffset() : tokens_[next_].start; }

  // Consumes the next token of any type; wanted only names the missing part in the fault.
  const Token& Take(std::string_view wanted) {
    if (AtEnd()) throw Fault{Here(), "hiányzik: " + std::string(wanted)};
    return tokens_[next_++];
  }

  // Only a word token that WordOf maps to the given keyword is consumed; otherwise the cursor
  // stays put and the caller can try another reading.
  bool TakeWord(Word word) {
    const Token* token = Peek();
    if (token == nullptr || token->type != Token::Type::kWord || WordOf(token->text) != word)
      return false;
    ++next_;
    return true;
  }

  void ExpectWord(Word word) {
    if (!TakeWord(word)) throw Fault{Here(), "itt " + QuotedText(WordText(word)) + " kell"};
  }

  void ExpectEnd() const {
    if (!AtEnd()) throw Fault{Here(), "fölösleges szöveg a sor végén"};
  }

  // Both separators are read: ',' is turned into '.' before from_chars, and a leading '+' is
  // skipped because from_chars does not take one.
  double Number() {
    const Token& token = Take("szám");
    if (token.type != Token::Type::kNumber) throw Fault{token.start, "itt szám kell"};
    std::string text = token.text;
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    // "1.2.3" reads as no number, not as 1.2.
    const auto [stop, error] = std::from_chars(first, end, value);
    if (error != std::errc() || stop != end) throw Fault{token.start, "itt szám kell"};
    return value;
  }

  // Here() is taken before the read so the fault points at the number itself. Example: a repeat
  // count of 2,5 reads as 2.5, which is not whole and is refused; 0 is refused as below the low
  // bound 1.
  int WholeNumber(int low, int high, std::string_view what) {
    const std::size_t at = Here();
    const double value = Number();
    if (value != std::floor(value) || value < low || value > high) {
      throw Fault{at, std::string(what) + " " + std::to_string(low) + " és " +
                          std::to_string(high) + " közötti egész szám"};
    }
    return static_cast<int>(value);
  }

  // A number and, when one follows, its unit.
  Amount TakeQuantity() {
    // A following word is taken as the unit only when it is no keyword, so in a check like 0..5
    // followed by the span keyword, that keyword stays for the span.
    Amount quantity{Number(), {}};
    const Token* unit = Peek();
    if (unit != nullptr && unit->type == Token::Type::kWord && WordOf(unit->text) == Word::kNone) {
      quantity.unit = unit->text;
      ++next_;
    }
    return quantity;
  }

  // The unit is required; the number is scaled by DurationScale for that unit and rounded to the
  // nearest millisecond, and a negative number gets the unit's fault, pointed at the unit.
  milliseconds Duration() {
    const double number = Number();
    const std::size_t at = Here();
    const Token& unit = Take("időegység (ms, s vagy perc)");
    const std::optional<double> scale = DurationScale(unit.text);
    if (unit.type != Token::Type::kWord || !scale || number < 0) {
      throw Fault{at, "ismeretlen időegység: " + QuotedText(unit.text) + " (ms, s vagy perc)"};
    }
    return milliseconds(static_cast<std::int64_t>(std::llround(number * *scale)));
  }

  // A box: its number, or its caption (in quotes, or the rest of the line).
  BoxName Box() {
    const Token& token = Take("a doboz száma vagy felirata");
    if (token.type == Token::Type::kNumber) {
      // A number token is put back so WholeNumber rereads it with the box range check
      // 1..kSequenceBoxCount.
      --next_;
      return WholeNumber(1, kSequenceBoxCount, "a doboz száma");
    }
    if (token.type == Token::Type::kString) return token.text;
    // An unquoted caption takes the rest of the line, inner blanks included, and leaves no tokens,
    // so the caller's ExpectEnd passes.
    return RestFrom(token);
  }

  // The text of a note: in quotes, or the rest of the line.
  std::string Text() {
    const Token& token = Take("a megjegyzés szövege");
    if (token.type == Token::Type::kString) return token.text;
    return RestFrom(token);
  }

  ValueName Value() {
    ValueName value;
    // An optional address keyword comes first, followed by a drive address in 1..16.
    if (TakeWord(Word::kAddress)) {
      value.address = static_cast<std::uint8_t>(WholeNumber(1, 16, "a cím"));
    }
    const Token& token = Take("az érték száma vagy neve");
    switch (token.type) {
      case Token::Type::kNumber:
        --next_;
        value.parameter = WholeNumber(0, 255, "a paraméter száma");
        break;
      case Token::Type::kString:
        value.parameter = token.text;
        break;
      case Token::Type::kWord:
        // A bare word is a name only when it is no keyword, so a keyword can never be read as a
        // parameter name.
        if (WordOf(token.text) != Word::kNone) {
          throw Fault{token.start, "itt az érték száma vagy neve kell"};
        }
        value.parameter = token.text;
        break;
      default:
        throw Fault{token.start, "itt az érték száma vagy neve kell"};
    }
    return value;
  }

  // "low..high unit"; a unit given once stands for both.
  std::pair<Amount, Amount> Range() {
    Amount low = TakeQuantity();
    const Token& dots = Take("..");
    if (dots.type != Token::Type::kRange) throw Fault{dots.start, "itt .. kell (például 0..5 A)"};
    Amount high = TakeQuantity();
    // The unit of either bound fills in for the other: 24..26 Hz gives 24 Hz and 26 Hz. Units that
    // still differ, or a low bound above the high one, are refused; equal bounds are allowed.
    if (low.unit.empty()) low.unit = high.unit;
    if (high.unit.empty()) high.unit = low.unit;
    if (low.unit != high.unit) throw Fault{dots.start, "a két határ mértékegysége eltér"};
    if (low.number > high.number) throw Fault{dots.start, "az alsó határ nagyobb a felsőnél"};
    return {std::move(low), std::move(high)};
  }

  Condition TakeCondition() {
    const Token* token = Peek();
    if (token != nullptr && token->type == Token::Type::kOperator) {
      const std::size_t at = token->start;
      // The whole operator run is looked up, so a run OperatorOf does not know is refused as a
      // whole rather than split.
      const std::optional<Condition::Op> op = OperatorOf(Take("").text);
      if (!op) throw Fault{at, "ismeretlen összehasonlítás (<, <=, >, >=, =, !=)"};
      return Condition{*op, TakeQuantity(), {}};
    }
    // Without an operator the condition is a range, held as kBetween with both bounds.
    auto [low, high] = Range();
    return Condition{Condition::Op::kBetween, std::move(low), std::move(high)};
  }

 private:
  std::size_t EndOffset() const {
    std::size_t end = line_.find('#');
    if (end == std::string_view::npos) end = line_.size();
    return end;
  }

  // The line from this token to its end (or its comment), blanks trimmed; nothing after it.
  std::string RestFrom(const Token& token) {
    // Marks every token consumed so nothing after the rest-of-line text is read as more of the
    // step.
    next_ = tokens_.size();
    std::string_view rest = line_.substr(token.start, EndOffset() - token.start);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    return std::string(rest);
  }

  std::string_view line_;
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
};

bool StartsCharacter(char c) {
  // False for UTF-8 continuation bytes, whose top bits are 10, so only a character's first byte
  // counts.
  return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Characters before a byte offset of a UTF-8 line, plus one.
int ColumnOf(std::string_view line, std::size_t at) {
  // Only first bytes are counted: "ellenőriz " is 11 bytes but 10 characters, so a fault at byte
  // offset 11 reports column 11, not 12.
  int column = 1;
  for (std::size_t i = 0; i < std::min(at, line.size()); ++i) {
    if (StartsCharacter(line[i])) ++column;
  }
  return column;
}

}  // namespace

ParsedSequence ParseSequence(std::string_view text) {
  Sequence sequence;
  std::vector<Step> open;  // the repeats not yet closed, innermost last
  // Where the next step goes: into the innermost open repeat.
  const auto steps = [&]() -> std::vector<Step>& {
    return open.empty() ? sequence.steps : std::get<RepeatStep>(open.back().what).steps;
  };
  // A leading UTF-8 byte order mark is dropped so that it neither spoils the first keyword nor
  // shifts columns.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
  std::size_t from = 0;
  // Uses <= rather than < so the text after the last newline is read as a line even when it is
  // empty; an empty text is one empty line.
  while (from <= text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(from, end - from);
    from = end + 1;
    ++lineNumber;
    try {
      // Each pass of a repeat keeps its step's line: a line of a megabyte, repeated, would
      // take gigabytes. Counted as the line is shown: a byte shown as \xNN is one too.
      const std::string_view written = StepPart(line);
      if (const auto beyond = OffsetAfterShown(written, kMostStepCharacters)) {
        // The offset is moved from the step part back to the whole line, so the column counts from
        // the line's start.
        throw Fault{static_cast<std::size_t>(written.data() - line.data()) + *beyond,
                    "túl hosszú lépés: legfeljebb " + std::to_string(kMostStepCharacters) +
                        " karakter lehet (a megjegyzésen kívül)"};
      }
      LineReader reader(line, Tokens(line));
      // Blank and comment-only lines give no step but still count in lineNumber.
      if (reader.AtEnd()) continue;
      const Token& first = reader.Take("");
      // Starts as an empty note and is replaced by the keyword's step; a first token that is not a
      // word reaches the unknown-step fault through Word::kNone.
      Step step{lineNumber, NoteStep{}};
      switch (first.type == Token::Type::kWord ? WordOf(first.text) : Word::kNone) {
        case Word::kOn:
          step.what = SwitchStep{SwitchStep::Action::kOn, reader.Box()};
          break;
        case Word::kOff:
          step.what = SwitchStep{SwitchStep::Action::kOff, reader.Box()};
          break;
        case Word::kPulse:
          step.what = SwitchStep{SwitchStep::Action::kPulse, reader.Box()};
          break;
        case Word::kSetpoint:
          step.what = SetpointStep{reader.TakeQuantity()};
          break;
        case Word::kValue:
          step.what = SelectStep{reader.Value()};
          break;
        case Word::kWait:
          // The wait keyword is followed either by the until keyword, a condition and its required
          // time limit, or by a plain duration.
          if (reader.TakeWord(Word::kUntil)) {
            WaitUntilStep until{reader.Value(), {}, {}};
            until.condition = reader.TakeCondition();
            reader.ExpectWord(Word::kAtMost);
            until.limit = reader.Duration();
            step.what = std::move(until);
          } else {
            step.what = WaitStep{reader.Duration()};
          }
          break;
        case Word::kCheck: {
          CheckStep check{reader.Value(), {}, {}};
          std::tie(check.low, check.high) = reader.Range();
          // The span is optional; without it CheckStep::span stays 0, a check of the present
          // value.
          if (reader.TakeWord(Word::kThroughout)) check.span = reader.Duration();
          step.what = std::move(check);
          break;
        }
        case Word::kNote:
          step.what = NoteStep{reader.Text()};
          break;
        case Word::kRepeat: {
          // Depth is checked before the count, so a repeat nested too deep is refused at its
          // keyword.
          if (open.size() == kMostNestedRepeats) {
            throw Fault{first.start, "túl mély ismétlés: legfeljebb " +
                                         std::to_string(kMostNestedRepeats) +
                                         " ismétlés lehet egymásba ágyazva"};
          }
          const int count = reader.WholeNumber(1, 100000, "az ismétlések száma");
          reader.ExpectEnd();
          // The repeat is not put into its parent yet; it waits in open and collects the following
          // steps until its end keyword.
          open.push_back(Step{lineNumber, RepeatStep{count, {}}});
          continue;
        }
        case Word::kEnd:
          // An end keyword with no open repeat is a fault at that keyword.
          if (open.empty()) throw Fault{first.start, QuotedText(first.text) + " ismétlés nélkül"};
          reader.ExpectEnd();
          {
            Step closed = std::move(open.back());
            open.pop_back();
            // A repeat of nothing gives no step; kept, its passes would be counted through for
            // nothing, each pass of the repeats around it once more.
            if (!std::get<RepeatStep>(closed.what).steps.empty()) {
              // The closed repeat goes into what is now the innermost open repeat, or into the
              // sequence at the top level.
              steps().push_back(std::move(closed));
            }
          }
          continue;
        default:
          throw Fault{first.start, "ismeretlen lépés: " + QuotedText(first.text)};
      }
      // Every step kind except repeat and end must use up its whole line.
      reader.ExpectEnd();
      steps().push_back(std::move(step));
    } catch (const Fault& fault) {
      return {std::nullopt, SequenceError{lineNumber, ColumnOf(line, fault.at), fault.message}};
    }
  }
  // Repeats still open at the end of the text are reported at the innermost one's line, column 1.
  if (!open.empty()) {
    return {std::nullopt,
            SequenceError{open.back().line, 1,
                          "az ismétlés nincs lezárva (hiányzik a " + QuotedText("vége") + ")"}};
  }
  return {std::move(sequence), std::nullopt};
}

// Both the length bound above and the shown step text go through this, so both see the same part
// of the line.
std::string_view StepPart(std::string_view line) {
  // The comment starts at a '#' outside quotes; a doubled quote inside them toggles twice.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) {
      line = line.substr(0, i);
      break;
    }
  }
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

std::string SequenceErrorText(std::string_view file, const SequenceError& error) {
  return std::string(file) + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) +
         ": hiba: " + error.message;
}

}  // namespace vfd
