// The sequence file read into steps: every kind of step in both languages, repeats nested,
// and each kind of mistake named with its line and column.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "services/sequence/sequence_parser.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;

// One source line and the single step it must parse to.
struct StepCase {
  const char* line;
  Step step;
};

Step At1(decltype(Step::what) what) {
  return Step{1, std::move(what)};
}

TEST(SequenceParser, ReadsEveryKindOfStepInEitherLanguage) {
  // A value named without an address: the optional address is empty and the name is held in the
  // variant.
  const ValueName frequency{std::nullopt, std::string("Frekvencia")};
  // Each line parses on its own, with keywords and units in either language, a decimal comma or
  // point, quoted or bare names, and trailing comments dropped; 1,5 perc, for example, becomes
  // 90000 ms.
  const StepCase cases[] = {
      {"be \"Start Kapcsoló\"", At1(SwitchStep{SwitchStep::Action::kOn, "Start Kapcsoló"})},
      {"BE Start Kapcsoló   # a comment",
       At1(SwitchStep{SwitchStep::Action::kOn, "Start Kapcsoló"})},
      {"on 1", At1(SwitchStep{SwitchStep::Action::kOn, 1})},
      {"ki 8", At1(SwitchStep{SwitchStep::Action::kOff, 8})},
      {"impulzus Nyugtázás", At1(SwitchStep{SwitchStep::Action::kPulse, "Nyugtázás"})},
      {"alapjel 25,5 Hz", At1(SetpointStep{{25.5, "Hz"}})},
      {"setpoint 50.25 %", At1(SetpointStep{{50.25, "%"}})},
      {"alapjel -20480", At1(SetpointStep{{-20480, ""}})},
      {"érték Frekvencia", At1(SelectStep{frequency})},
      {"value 2", At1(SelectStep{{std::nullopt, 2}})},
      {"érték cím 3 \"Motor áram\"", At1(SelectStep{{3, std::string("Motor áram")}})},
      {"vár 2 s", At1(WaitStep{2000ms})},
      {"wait 500 ms", At1(WaitStep{500ms})},
      {"var 1,5 perc", At1(WaitStep{90000ms})},
      {"vár amíg Frekvencia >= 24,5 Hz legfeljebb 10 s",
       At1(WaitUntilStep{frequency, {Condition::Op::kGreaterOrEqual, {24.5, "Hz"}, {}}, 10000ms})},
      {"wait until 0 24..26 Hz max 3 s",
       At1(WaitUntilStep{
           {std::nullopt, 0}, {Condition::Op::kBetween, {24, "Hz"}, {26, "Hz"}}, 3000ms})},
      {"ellenőriz Motoráram 0..5 A",
       At1(CheckStep{{std::nullopt, std::string("Motoráram")}, {0, "A"}, {5, "A"}, 0ms})},
      {"check 0 24,5 Hz..25,5 Hz for 3 s",
       At1(CheckStep{{std::nullopt, 0}, {24.5, "Hz"}, {25.5, "Hz"}, 3000ms})},
      {"megjegyzés A motor felpörgött.", At1(NoteStep{"A motor felpörgött."})},
      {"note \"# not a comment\"", At1(NoteStep{"# not a comment"})},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.line);
    const ParsedSequence parsed = ParseSequence(c.line);
    // The message is streamed only when the assertion fails, which is exactly when the error is
    // set.
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ASSERT_EQ(parsed.sequence->steps.size(), 1u);
    EXPECT_EQ(parsed.sequence->steps[0], c.step);
  }
}

TEST(SequenceParser, RepeatsNestAndKeepTheirLinesBlankLinesAndCommentsAside) {
  const ParsedSequence parsed = ParseSequence(
      "\xEF\xBB\xBF# warm-up\n"
      "ismétel 2\n"
      "  be 1\n"
      "\n"
      "  repeat 3\r\n"
      "    vár 100 ms\n"
      "  end\n"
      "  ki 1\n"
      "vége\n"
      "megjegyzés kész");
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  const std::vector<Step>& steps = parsed.sequence->steps;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].line, 2);
  const auto& outer = std::get<RepeatStep>(steps[0].what);
  EXPECT_EQ(outer.count, 2);
  ASSERT_EQ(outer.steps.size(), 3u);
  EXPECT_EQ(outer.steps[1].line, 5);
  const auto& inner = std::get<RepeatStep>(outer.steps[1].what);
  EXPECT_EQ(inner.count, 3);
  EXPECT_EQ(inner.steps, (std::vector<Step>{Step{6, WaitStep{100ms}}}));
  // The step after a nested end keeps its own line number and belongs to the outer repeat.
  EXPECT_EQ(outer.steps[2], (Step{8, SwitchStep{SwitchStep::Action::kOff, 1}}));
  EXPECT_EQ(steps[1], (Step{10, NoteStep{"kész"}}));
}

struct ErrorCase {
  const char* text;
  SequenceError error;
};

TEST(SequenceParser, NamesTheLineAndColumnOfTheFirstMistake) {
  // Columns are 1-based counts of characters, not bytes; in vár 2 óra the unit begins at column 7
  // because á counts as one character.
  const ErrorCase cases[] = {
      {"be 1\nugrik 3", {2, 1, "ismeretlen lépés: „ugrik”"}},
      {"vár 2 óra", {1, 7, "ismeretlen időegység: „óra” (ms, s vagy perc)"}},
      {"vár", {1, 4, "hiányzik: szám"}},
      {"vár 1,2,5 s", {1, 5, "itt szám kell"}},
      {"be 35", {1, 4, "a doboz száma 1 és 34 közötti egész szám"}},
      {"érték cím 17 0", {1, 11, "a cím 1 és 16 közötti egész szám"}},
      {"ellenőriz 0 5..1 A", {1, 14, "az alsó határ nagyobb a felsőnél"}},
      {"ellenőriz 0 1 V..5 A", {1, 16, "a két határ mértékegysége eltér"}},
      {"ellenőriz 0 1 5", {1, 15, "itt .. kell (például 0..5 A)"}},
      {"vár amíg 0 > 5 Hz 10 s", {1, 19, "itt „legfeljebb” kell"}},
      {"vár amíg 0 => 5 Hz legfeljebb 1 s",
       {1, 12, "ismeretlen összehasonlítás (<, <=, >, >=, =, !=)"}},
      {"megjegyzés \"nyitva", {1, 12, "lezáratlan idézőjel"}},
      {"vár 2 s 3", {1, 9, "fölösleges szöveg a sor végén"}},
      {"ismétel 0\nvége", {1, 9, "az ismétlések száma 1 és 100000 közötti egész szám"}},
      {"vége", {1, 1, "„vége” ismétlés nélkül"}},
      {"be 1\nismétel 2\n  be 2", {2, 1, "az ismétlés nincs lezárva (hiányzik a „vége”)"}},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedSequence parsed = ParseSequence(c.text);
    EXPECT_FALSE(parsed.sequence);
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(*parsed.error, c.error);
  }
}

// The file's own text in a message: a Latin-2 letter or a NUL shown by its code, never raw.
TEST(SequenceParser, FileTextInAMessageIsShownAsPrintableUtf8) {
  using namespace std::string_literals;
  // Bytes that are not valid UTF-8, and a NUL, appear in the message as escaped codes, while the
  // line and column stay as they were.
  const std::pair<std::string, SequenceError> cases[] = {
      {"be 1\n\xE9rt\xE9k 0", {2, 1, "ismeretlen lépés: „\\xE9rt\\xE9k”"}},
      {"vár 2 \xF3ra", {1, 7, "ismeretlen időegység: „\\xF3ra” (ms, s vagy perc)"}},
      {"ugrik\0 3"s, {1, 1, "ismeretlen lépés: „ugrik\\x00”"}},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(error.message);
    const ParsedSequence parsed = ParseSequence(text);
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(*parsed.error, error);
  }
}

// Builds depth opening repeats, then the inside text, then as many ends, so the inside text sits
// on line depth + 1.
std::string Nested(std::size_t depth, std::string_view inside) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "ismétel 1\n";
  text += inside;
  for (std::size_t i = 0; i < depth; ++i) text += "vége\n";
  return text;
}

// Repeats nest as deep as the bound and no deeper, the refusal at the line one too deep, however
// deep the file goes on (60 000 levels fit in the file size and once overflowed the stack).
TEST(SequenceParser, RepeatsNestUpToTheBound) {
  // Exactly kMostNestedRepeats levels parse, and walking down that many repeats reaches the switch
  // step on line depth + 1.
  const ParsedSequence fits = ParseSequence(Nested(kMostNestedRepeats, "  be 1\n"));
  ASSERT_FALSE(fits.error) << fits.error->message;
  const Step* step = &fits.sequence->steps.at(0);
  for (std::size_t depth = 1; depth < kMostNestedRepeats; ++depth) {
    step = &std::get<RepeatStep>(step->what).steps.at(0);
  }
  EXPECT_EQ(std::get<RepeatStep>(step->what).steps,
            (std::vector<Step>{Step{static_cast<int>(kMostNestedRepeats) + 1,
                                    SwitchStep{SwitchStep::Action::kOn, 1}}}));

  // The error is reported at the first line one level too deep, whatever the total depth.
  const SequenceError tooDeep{static_cast<int>(kMostNestedRepeats) + 1, 1,
                              "túl mély ismétlés: legfeljebb 16 ismétlés lehet egymásba ágyazva"};
  for (const std::size_t depth : {kMostNestedRepeats + 1, std::size_t{60000}}) {
    SCOPED_TRACE(depth);
    const std::string text = Nested(depth, "be 1\n");
    // Even 60 000 levels stay within the file size bound, so the depth check, not the size check,
    // has to refuse them.
    EXPECT_LE(text.size(), kMostSequenceFileBytes);
    const ParsedSequence parsed = ParseSequence(text);
    EXPECT_FALSE(parsed.sequence);
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(*parsed.error, tooDeep);
  }
}

// A repeat of nothing gives no step, and is not kept to be counted through.
TEST(SequenceParser, ARepeatOfNothingIsLeftOut) {
  const ParsedSequence parsed =
      ParseSequence("ismétel 100000\n  ismétel 100000\n  vége\nvége\nbe 1\n");
  ASSERT_FALSE(parsed.error) << parsed.error->message;
  EXPECT_EQ(parsed.sequence->steps,
            (std::vector<Step>{Step{5, SwitchStep{SwitchStep::Action::kOn, 1}}}));
}

// A step's line holds kMostStepCharacters characters, its comment and the blanks around aside.
TEST(SequenceParser, AStepLineLongerThanTheBoundIsRefusedAtItsFirstCharacterTooMany) {
  const std::string note = "  megjegyzés ";
  // The leading blanks do not count, and é is two bytes but one character, so note.size() - 2 - 1
  // is the character count of the note keyword and its trailing space.
  const std::size_t room = kMostStepCharacters - (note.size() - 2 - 1);  // "é" is two bytes
  std::string letters;
  // Alternating a one-byte letter with a two-byte letter shows that the bound is counted in
  // characters, not bytes.
  for (std::size_t i = 0; i < room; ++i) letters += i % 2 ? "ő" : "a";
  // A 2000-character comment after the step does not count toward the bound.
  const std::string fits = note + letters + "   # " + std::string(2000, 'x');
  const ParsedSequence accepted = ParseSequence(fits);
  ASSERT_FALSE(accepted.error) << accepted.error->message;
  EXPECT_EQ(accepted.sequence->steps.at(0).what, (decltype(Step::what){NoteStep{letters}}));

  const ParsedSequence refused = ParseSequence("be 1\n" + note + letters + "ő");
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(
      *refused.error,
      (SequenceError{2, static_cast<int>(kMostStepCharacters) + 3,
                     "túl hosszú lépés: legfeljebb 500 karakter lehet (a megjegyzésen kívül)"}));
}

// Bytes that are no character of their own (stray continuation bytes, shown as \xNN) count
// one each: a line of them may not grow past the bound either.
TEST(SequenceParser, BytesShownEscapedCountTowardTheBound) {
  const std::string note = "megjegyzés ";
  // Each stray byte counts as one character, so room of them exactly fills the line.
  const std::size_t room = kMostStepCharacters - (note.size() - 1);
  EXPECT_FALSE(ParseSequence(note + std::string(room, '\x80')).error);
  const ParsedSequence refused = ParseSequence(note + std::string(100000, '\x80'));
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->line, 1);
  EXPECT_NE(refused.error->message.find("túl hosszú lépés"), std::string::npos);
}

// The message is formatted as file, line and column separated by colons, then hiba and the message
// text.
TEST(SequenceParser, ErrorTextNamesFileLineAndColumn) {
  EXPECT_EQ(SequenceErrorText("teszt.txt", {3, 7, "itt szám kell"}),
            "teszt.txt:3:7: hiba: itt szám kell");
}

}  // namespace
}  // namespace vfd
