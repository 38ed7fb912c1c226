/*
 * Checks FixedText, which renders a count of units scaled by a power of ten as decimal text, and
 * WholeText, which renders plain integers. Table rows go through ExpectRows and cover exact
 * decimals, ties rounded away from zero, the decimals limit on small values, the missing sign on a
 * rounded zero, and the switch to exponent form. EighteenDigitsOf turns a long double into a
 * Decimal for the Decimal overload, so the last tests can compare exact rendering with rendering
 * of the 80-bit product.
 */
#include "core/protocol/fixed_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace vfd {
namespace {

struct FixedRow {
  std::int64_t units;
  int scale;  // the value is units / 10^scale
  // Significant digits kept, and the most integer digits allowed before exponent form: 1234e-1
  // with precision 3 rounds 123.4 to 123.
  int precision;
  // Decimals after the separator, padded with zeros, so 123 shows as 123.0. Rounding also stops
  // here, so 125e-3 with 2 digits gives 0.13, and 0 drops the separator.
  int digits;
  std::string_view separator;
  std::string_view expected;
};

void ExpectRows(std::initializer_list<FixedRow> rows) {
  for (const FixedRow& row : rows) {
    SCOPED_TRACE(testing::Message() << row.units << "e-" << row.scale << " (" << row.precision
                                    << "," << row.digits << ")");
    EXPECT_EQ(FixedText(row.units, row.scale, row.precision, row.digits, row.separator),
              row.expected);
  }
}

TEST(FixedTextTest, ExactDecimalsAfterTheSeparator) {
  ExpectRows({
      {50, 0, 3, 1, ".", "50.0"},
      {1234, 2, 3, 2, ".", "12.30"},
      {100, 0, 5, 2, ".", "100.00"},
      {500, 1, 3, 1, ",", "50,0"},
      {5000, 2, 3, 2, ",", "50,00"},
      {1, 2, 3, 2, ".", "0.01"},
      {7, 1, 3, 1, ".", "0.7"},
      {0, 1, 3, 1, ".", "0.0"},
      {0, 2, 3, 2, ",", "0,00"},
      {15, 1, 3, 0, ".", "2"},  // no separator without decimals
      {10000, 2, 5, 2, ",", "100,00"},
  });
}

// 1005e-2 is exactly 10.05 and rounds up to 10.1. 1245e-1, which is 124.5, goes to 125 and not to
// the even 124.
TEST(FixedTextTest, RoundsToPrecisionWithTiesAwayFromZero) {
  ExpectRows({
      {1234, 1, 3, 1, ".", "123.0"},
      {1245, 1, 3, 1, ".", "125.0"},
      {1235, 1, 3, 1, ".", "124.0"},
      {9994, 1, 3, 1, ".", "999.0"},
      {65535, 2, 3, 2, ".", "655.00"},
      {1005, 2, 3, 2, ".", "10.10"},
      {1035, 2, 3, 2, ",", "10,40"},
      {125, 3, 3, 2, ".", "0.13"},
      {-1245, 1, 3, 1, ".", "-125.0"},
      {-1234, 2, 3, 2, ",", "-12,30"},
  });
}

TEST(FixedTextTest, DecimalsLimitTheDigitsOfSmallValues) {
  ExpectRows({
      {5, 2, 3, 1, ".", "0.1"},  // 0.05 rounds up to the one decimal shown
      {4, 2, 3, 1, ".", "0.0"},
      {5, 1, 3, 0, ".", "1"},
      {4, 1, 3, 0, ".", "0"},
      {4, 3, 3, 1, ".", "0.0"},
      {51, 5, 3, 3, ".", "0.001"},
      {6, 4, 1, 4, ".", "0.0006"},
  });
}

// -4e-2 rounds to 0.0 with one decimal and prints without a minus, while -5e-2 rounds away from
// zero to -0.1.
TEST(FixedTextTest, NegativeValuesThatRoundToZeroHaveNoSign) {
  ExpectRows({
      {-4, 2, 3, 1, ".", "0.0"},
      {-4, 3, 3, 1, ".", "0.0"},
      {-5, 2, 3, 1, ".", "-0.1"},
  });
}

// 999.5 rounds to 1000 at three significant digits, which is four integer digits against a
// precision of 3, so it turns into a mantissa with precision digits and a signed exponent of at
// least three digits. 99999 with precision 5 still fits, and a negative scale multiplies.
TEST(FixedTextTest, ExponentFormWhenTheIntegerPartNeedsMoreThanPrecisionDigits) {
  ExpectRows({
      {9995, 1, 3, 1, ".", "1.00E+003"},
      {9995, 1, 3, 1, ",", "1,00E+003"},
      {10000, 1, 3, 1, ",", "1,00E+003"},
      {65535, 1, 3, 1, ".", "6.55E+003"},
      {1000, 0, 3, 2, ".", "1.00E+003"},
      {123456, 0, 5, 2, ".", "1.2346E+005"},
      {999995, 1, 5, 2, ".", "1.0000E+005"},
      {-12345, 1, 3, 1, ".", "-1.23E+003"},
      {100, -18, 3, 1, ".", "1.00E+020"},
      {1, -1000, 3, 1, ".", "1.00E+1000"},
      {99999, 0, 5, 2, ".", "99999.00"},
      {std::numeric_limits<std::int64_t>::min(), 0, 3, 1, ".", "-9.22E+018"},
  });
}

TEST(FixedTextTest, WholeNumbers) {
  EXPECT_EQ(WholeText(0), "0");
  EXPECT_EQ(WholeText(-20480), "-20480");
  EXPECT_EQ(WholeText(4294967295), "4294967295");
}

// The long-standing rendering: the scaled value computed in 80-bit floating point, rounded
// correctly to 18 significant digits, then rendered by the same rules. Only meaningful
// where long double has a 64-bit mantissa.
Decimal EighteenDigitsOf(long double value) {
  // Scientific form with 17 decimals gives 18 significant digits, so 124.5L becomes
  // 1.24500000000000000e+02.
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17);
  Decimal d;
  d.negative = value < 0;
  const char* p = text + (d.negative ? 1 : 0);
  for (; p != result.ptr && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  int exponent = 0;
  // from_chars rejects a leading '+', so it is skipped before the exponent is parsed.
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
  // The stored exponent is one more than the scientific one: 1.245e+02 keeps digits 1245 once its
  // trailing zeros go, with exponent 3.
  d.exponent = exponent + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Digits that are all zeros, as for 0.0L, leave a default Decimal.
  if (d.digits.empty()) d = Decimal{};
  return d;
}

// 124.4999999999999999L rounds at 18 digits to 124.5 and then ties away to 125.0.
// 124.499999999999999L already has 18 digits and stays below the tie, and nineteen nines round up
// to 1.0.
TEST(FixedTextTest, EighteenDigitReferenceDecidesTiesAsBefore) {
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "no 80-bit long double";
  struct Row {
    long double value;
    std::string_view expected;
  } rows[] = {
      {124.4999999999999999L, "125.0"},
      {124.499999999999999L, "124.0"},
      {0.9999999999999999999L, "1.0"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FixedText(EighteenDigitsOf(row.value), 3, 1, "."), row.expected);
  }
}

// Every value the panel renders is an integer times 0.1 or 0.01: the exact decimal must
// give what the 80-bit product gives, for every reply value and every slider position.
TEST(FixedTextTest, ExactDecimalsAgreeWithTheEightyBitProductEverywhereReachable) {
  if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "no 80-bit long double";
  struct Kind {
    const char* what;
    std::int64_t last;
    std::int64_t step;  // slider kind 0 sends position * 1000 / 10000
    int scale;
    int precision;
    int digits;
  } kinds[] = {
      {"reply tenths", 65535, 1, 1, 3, 1},      {"reply hundredths", 65535, 1, 2, 3, 2},
      {"setpoint frequency", 1000, 1, 1, 3, 1}, {"setpoint percent", 10000, 1, 2, 5, 2},
      {"setpoint time-out", 10000, 1, 1, 3, 1},
  };
  for (const Kind& kind : kinds) {
    int mismatches = 0;
    for (std::int64_t units = 0; units <= kind.last; units += kind.step) {
      const long double product =
          static_cast<long double>(units) * (kind.scale == 1 ? 0.1L : 0.01L);
      const std::string exact = FixedText(units, kind.scale, kind.precision, kind.digits, ",");
      const std::string reference =
          FixedText(EighteenDigitsOf(product), kind.precision, kind.digits, ",");
      // Every mismatch is counted, but only the first five of each kind are reported.
      if (exact != reference && ++mismatches <= 5) {
        ADD_FAILURE() << kind.what << " " << units << ": " << exact << " != " << reference;
      }
    }
    EXPECT_EQ(mismatches, 0) << kind.what;
  }
}

}  // namespace
}  // namespace vfd
