/*
 * Tests the typed entry of a setpoint. TypedSetpointPosition maps text for a setpoint kind to a
 * slider position, or to a refusal whose reason names the allowed range. SetpointRangeText renders
 * that range with the given decimal separator. SetpointInputText gives the text for a position,
 * and the round-trip test ties it to MakeSetpoint's sent value over the whole slider.
 */
#include "engine/panel/setpoint_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/panel/form_description.h"
#include "engine/panel/poll_cycle.h"

namespace vfd::testing {
namespace {

// Maps one typed text with its kind and separator to the expected slider position.
struct TypedCase {
  int kind;
  const char* text;
  const char* separator;
  int position;  // -1: refused
};

// clang-format off
constexpr TypedCase kTypedCases[] = {
    {0, "50", ",", 5000},          {0, "50,0", ",", 5000},       {0, "50.0", ",", 5000},
    {0, " 50,0 Hz ", ",", 5000},   {0, "50,0Hz", ",", 5000},      {0, "0", ",", 0},
    {0, "100", ",", 10000},        {0, "0,1", ",", 10},          {0, ",5", ",", 50},
    {0, "12,34", ",", 1230},       {0, "12,35", ",", 1240},      {0, "+7", ",", 700},
    {0, "100,04", ",", 10000},     {0, "100,05", ",", -1},       {0, "100,1", ",", -1},
    {0, "-0,1", ",", -1},          {0, "1e2", ",", -1},          {0, "", ",", -1},
    {0, "50,0,0", ",", -1},        {0, "abc", ",", -1},          {0, "50 %", ",", -1},
    {0, "50,0", ".", -1},          {0, "50.0", ".", 5000},       {0, "99999999999999", ",", -1},
    {0, ",", ",", -1},             {0, "-", ",", -1},
    {1, "12,34", ",", 1234},       {1, "12,345", ",", 1235},     {1, "100 %", ",", 10000},
    {1, "100,01", ",", -1},
    {2, "0", ",", 5000},           {2, "-20480", ",", 0},        {2, "20480", ",", 10000},
    {2, "4", ",", 5001},           {2, "-4", ",", 4999},         {2, "3", ",", 5001},
    {2, "1", ",", 5000},           {2, "20481", ",", -1},        {2, "-20481", ",", -1},
    {3, "123,4", ",", 1234},       {3, "1000", ",", 10000},      {3, "1000,0 s", ",", 10000},
    {3, "1000,1", ",", -1},
    {-1, "12,3", ",", 123},        {-1, "12,3 s", ",", 123},
};
// clang-format on

TEST(TypedSetpoint, PositionOrRefusal) {
  // The table shows the rules. Kind 0 rounds half up to 0.1 Hz and stores hundredths: "12,34"
  // gives 1230 and "12,35" gives 1240, and "100,04" still fits while "100,05" is refused. Either
  // ',' or '.' is accepted when the separator is ',', but only '.' when it is '.'. Kind 2 maps the
  // value onto positions around 5000, so "1" gives 5000 and "3" gives 5001. Kinds 3 and -1 use
  // tenths.
  for (const TypedCase& c : kTypedCases) {
    SCOPED_TRACE(std::to_string(c.kind) + " \"" + c.text + "\" sep '" + c.separator + "'");
    const Result<int> position = TypedSetpointPosition(c.kind, c.text, c.separator);
    if (c.position < 0) {
      EXPECT_FALSE(position);
      EXPECT_NE(position.Reason().find("Megadható"), std::string::npos) << position.Reason();
    } else {
      ASSERT_TRUE(position) << position.Reason();
      EXPECT_EQ(*position, c.position);
    }
  }
}

// Each reason names the cause and then the range, and the range text follows the kind's unit and
// decimals and the given separator.
TEST(TypedSetpoint, RefusalsSayWhyAndTheRange) {
  EXPECT_EQ(TypedSetpointPosition(0, "abc", ",").Reason(),
            "Nem szám: „abc”. Megadható: 0,0 – 100,0 Hz.");
  EXPECT_EQ(TypedSetpointPosition(0, "150", ",").Reason(),
            "A tartományon kívül: „150”. Megadható: 0,0 – 100,0 Hz.");
  EXPECT_EQ(TypedSetpointPosition(2, "x", ".").Reason(),
            "Nem szám: „x”. Megadható: -20480 – 20480.");
  EXPECT_EQ(SetpointRangeText(1, "."), "0.00 – 100.00 %");
  EXPECT_EQ(SetpointRangeText(3, ","), "0,0 – 1000,0 s");
}

// What the slider sends, typed back, reaches a position that sends the same value: the
// inverse holds over the whole slider for every kind.
TEST(TypedSetpoint, InputTextOfEveryPositionSendsItsValueAgain) {
  // Sent values are compared rather than positions, because several positions can send one value
  // (kind 2 positions 5000 and its neighbours around value 0). So the typed text need only reach
  // some position with the same value.
  for (int kind = -1; kind <= 3; ++kind) {
    for (int position = 0; position <= kTrackBarMax; ++position) {
      const std::string text = SetpointInputText(kind, position, ",");
      const Result<int> typed = TypedSetpointPosition(kind, text, ",");
      ASSERT_TRUE(typed) << kind << " " << text << ": " << typed.Reason();
      ASSERT_EQ(MakeSetpoint(kind, *typed, ",").value, MakeSetpoint(kind, position, ",").value)
          << "kind " << kind << " position " << position << " typed " << text;
    }
  }
  // The input text for kind 3 is plain decimal even where the label uses exponent form.
  EXPECT_EQ(SetpointInputText(3, 9999, ","), "999,9");  // the label says "1,00E+003s"
  EXPECT_EQ(SetpointInputText(2, 0, ","), "-20480");
}

}  // namespace
}  // namespace vfd::testing
