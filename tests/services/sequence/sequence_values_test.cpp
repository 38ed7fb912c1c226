// What a step's names and numbers stand for: boxes by number or caption, values by number or
// name at the selected or another address, quantities in the value's unit, the comparisons.

#include "services/sequence/sequence_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vfd {
namespace {

TEST(SequenceValues, BoxesByNumberOrCaptionInAnyCase) {
  struct Case {
    BoxName name;
    DriveType type;
    int box;  // 0: refused
    std::string reason;
  };
  const std::vector<Case> cases{
      {1, DriveType::kNbe, 1, ""},
      {34, DriveType::kRza, 34, ""},
      {std::string("start kapcsoló"), DriveType::kNbe, 1, ""},
      {std::string("STOP"), DriveType::kRza, 8, ""},
      {std::string("Analóg Csere"), DriveType::kNbe, 18, ""},
      {std::string("Analóg Csere"), DriveType::kRza, 0, "RZA típusnál nincs"},
      {18, DriveType::kRza, 0, "RZA típusnál nincs"},
      {0, DriveType::kNbe, 0, "nincs 0. parancs"},
      {35, DriveType::kNbe, 0, "nincs 35. parancs"},
      {std::string("Imp."), DriveType::kNbe, 0, "nincs ilyen parancs: „Imp.”"},
  };
  // Each case is checked by its expectation: a box number must come back exactly, while for a
  // refusal only `reason` has to appear somewhere in the message, so the wording around it may
  // change.
  for (const Case& c : cases) {
    const Result<int> box = ResolveBox(c.name, c.type);
    if (c.box != 0) {
      ASSERT_TRUE(box) << box.Reason();
      EXPECT_EQ(*box, c.box);
    } else {
      ASSERT_FALSE(box);
      EXPECT_NE(box.Reason().find(c.reason), std::string::npos) << box.Reason();
    }
  }
}

// The first field is the address and the second is the value's number or name. Without an address,
// the selected address (3 here) is used, and a name such as "Frekvencia" resolves to its parameter
// number, unit and decimals.
TEST(SequenceValues, ValuesByNumberOrNameAtTheirAddress) {
  const auto frequency =
      ResolveValue({std::nullopt, std::string("Frekvencia")}, 3, DriveType::kNbe);
  ASSERT_TRUE(frequency) << frequency.Reason();
  EXPECT_EQ(frequency->address, 3);
  EXPECT_EQ(frequency->parameter, 2);
  EXPECT_EQ(frequency->unit, "Hz");
  EXPECT_EQ(frequency->decimals, 1);
  EXPECT_FALSE(frequency->word);

  // An explicit address of 11 wins over the selected 3. Parameter 0 resolves to a word rather than
  // a scaled number.
  const auto state = ResolveValue({std::uint8_t{11}, 0}, 3, DriveType::kRza);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->address, 11);
  EXPECT_TRUE(state->word);

  // The heat sink is NBE/NBK/NBT's only; past the table is nothing.
  EXPECT_TRUE(ResolveValue({std::nullopt, std::string("Tborda")}, 1, DriveType::kNbe));
  const auto missing = ResolveValue({std::nullopt, std::string("Tborda")}, 1, DriveType::kRza);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Reason().find("„Tborda”"), std::string::npos);
  // Numbers outside the drive type's table are refused at both ends, as are unknown names.
  EXPECT_FALSE(ResolveValue({std::nullopt, 25}, 1, DriveType::kRza));
  EXPECT_FALSE(ResolveValue({std::nullopt, -1}, 1, DriveType::kRza));
}

// A quantity's unit is matched without regard to case, and an empty unit takes the value's own. A
// different unit is refused with a message naming both units, and a word value takes no quantity
// at all.
TEST(SequenceValues, QuantitiesInTheValuesUnitOrRefused) {
  const ValueRef hz = *ResolveValue({std::nullopt, std::string("frekvencia")}, 1, DriveType::kNbe);
  const ValueRef state = *ResolveValue({std::nullopt, 0}, 1, DriveType::kNbe);
  EXPECT_DOUBLE_EQ(*InUnitOf({24.5, "Hz"}, hz), 24.5);
  EXPECT_DOUBLE_EQ(*InUnitOf({24.5, "hz"}, hz), 24.5);
  EXPECT_DOUBLE_EQ(*InUnitOf({24.5, ""}, hz), 24.5);
  const auto wrong = InUnitOf({2, "A"}, hz);
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.Reason(), "a(z) frekvencia egysége Hz, nem A");
  EXPECT_FALSE(InUnitOf({1, ""}, state));

  // The setpoint kind comes from the unit alone: Hz gives 0, % gives 1, none gives 2 and s gives
  // 3. Any other unit is refused.
  EXPECT_EQ(*SetpointKindOf({25, "Hz"}), 0);
  EXPECT_EQ(*SetpointKindOf({25, "%"}), 1);
  EXPECT_EQ(*SetpointKindOf({-2000, ""}), 2);
  EXPECT_EQ(*SetpointKindOf({1.5, "s"}), 3);
  EXPECT_FALSE(SetpointKindOf({25, "A"}));
}

TEST(SequenceValues, ComparisonsWithinHalfTheLastDigit) {
  const ValueRef hz = *ResolveValue({std::nullopt, 2}, 1, DriveType::kNbe);
  EXPECT_DOUBLE_EQ(ValueOf(249, hz), 24.9);
  EXPECT_EQ(ValueText(24.9, hz, ","), "24,9 Hz");
  EXPECT_EQ(ValueLabel(hz), "1: frekvencia");
  using Op = Condition::Op;
  struct Case {
    double number;
    Op op;
    double bound;
    double high;
    bool meets;
  };
  // The between cases show that both bounds count as inside: 24.0 meets, while 23.9 and 26.1 fall
  // outside.
  const std::vector<Case> cases{
      {24.5, Op::kGreaterOrEqual, 24.5, 0, true},  {24.4, Op::kGreaterOrEqual, 24.5, 0, false},
      {24.5, Op::kGreater, 24.5, 0, false},        {24.6, Op::kGreater, 24.5, 0, true},
      {0.1 + 0.2, Op::kLessOrEqual, 0.3, 0, true}, {0.3, Op::kLess, 0.3, 0, false},
      {25.0, Op::kEqual, 25.0, 0, true},           {25.1, Op::kEqual, 25.0, 0, false},
      {25.1, Op::kNotEqual, 25.0, 0, true},        {24.0, Op::kBetween, 24.0, 26.0, true},
      {26.1, Op::kBetween, 24.0, 26.0, false},     {23.9, Op::kBetween, 24.0, 26.0, false},
  };
  for (const Case& c : cases) {
    // The message prints the case's number, operator and bound, so a failing row can be told apart
    // from the others.
    EXPECT_EQ(Meets(c.number, c.op, c.bound, c.high, hz), c.meets)
        << c.number << " op " << static_cast<int>(c.op) << " " << c.bound;
  }
}

}  // namespace
}  // namespace vfd
