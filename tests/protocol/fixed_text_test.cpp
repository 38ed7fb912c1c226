/*
 * Checks FixedText, which formats a long double with a given precision of significant digits and a
 * given number of decimals after a chosen separator. Each table row goes through ExpectRows, which
 * traces the value and both counts on failure. The rows show two roundings in turn: first to
 * precision significant digits with ties away from zero, then to the decimals shown. Exponent form
 * takes over once the rounded integer part needs more digits than precision.
 */
#include "protocol/fixed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vfd {
namespace {

struct FixedRow {
  long double value;
  int precision;
  int digits;
  std::string_view separator;
  std::string_view expected;
};

// Casts to double only for the trace text; FixedText itself gets the full long double.
void ExpectRows(std::initializer_list<FixedRow> rows) {
  for (const FixedRow& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(row.value) << " (" << row.precision
                                    << "," << row.digits << ")");
    EXPECT_EQ(FixedText(row.value, row.precision, row.digits, row.separator), row.expected);
  }
}

TEST(FixedTextTest, ExactDecimalsAfterTheSeparator) {
  // 12.34 with precision 3 becomes 12.3 and is then padded to two decimals as 12.30; products such
  // as 500 * 0.1L need not be exact yet still print 50.0.
  ExpectRows({
      {50, 3, 1, ".", "50.0"},
      {12.34L, 3, 2, ".", "12.30"},
      {100, 5, 2, ".", "100.00"},
      {500 * 0.1L, 3, 1, ",", "50,0"},
      {5000 * 0.01L, 3, 2, ",", "50,00"},
      {1 * 0.01L, 3, 2, ".", "0.01"},
      {7 * 0.1L, 3, 1, ".", "0.7"},
      {0, 3, 1, ".", "0.0"},
      {0, 3, 2, ",", "0,00"},
      {1.5L, 3, 0, ".", "2"},  // no separator without decimals
  });
}

TEST(FixedTextTest, RoundsToPrecisionWithTiesAwayFromZero) {
  // 1235 * 0.1L is the tie 123.5 and goes up to 124, and 999.4 keeps three significant digits as
  // 999, so its one decimal shows 0.
  ExpectRows({
      {1234 * 0.1L, 3, 1, ".", "123.0"},
      {1245 * 0.1L, 3, 1, ".", "125.0"},
      {1235 * 0.1L, 3, 1, ".", "124.0"},
      {9994 * 0.1L, 3, 1, ".", "999.0"},
      {65535 * 0.01L, 3, 2, ".", "655.00"},
      {1005 * 0.01L, 3, 2, ".", "10.10"},
      {0.125L, 3, 2, ".", "0.13"},
      {-124.5L, 3, 1, ".", "-125.0"},
      {-12.34L, 3, 2, ",", "-12,30"},
  });
}

// The digits come from the value rounded to 18 significant digits first, so a product a
// hair below a tie still rounds up, while a value 19 digits below it does not.
TEST(FixedTextTest, EighteenDigitsDecideTies) {
  // 124.4999999999999999L has nineteen significant digits and becomes 124.500000000000000 at
  // eighteen, a tie that rounds to 125; the next row already fits in eighteen and stays below the
  // tie.
  ExpectRows({
      {124.4999999999999999L, 3, 1, ".", "125.0"},
      {124.499999999999999L, 3, 1, ".", "124.0"},
      {0.9999999999999999999L, 3, 1, ".", "1.0"},
  });
}

TEST(FixedTextTest, DecimalsLimitTheDigitsOfSmallValues) {
  // 0.00051L keeps its three significant digits and then rounds to 0.001 at three decimals.
  ExpectRows({
      {5 * 0.01L, 3, 1, ".", "0.1"},  // 0.05 rounds up to the one decimal shown
      {4 * 0.01L, 3, 1, ".", "0.0"},
      {0.5L, 3, 0, ".", "1"},
      {0.4L, 3, 0, ".", "0"},
      {0.004L, 3, 1, ".", "0.0"},
      {0.00051L, 3, 3, ".", "0.001"},
      {0.0006L, 1, 4, ".", "0.0006"},
  });
}

TEST(FixedTextTest, NegativeValuesThatRoundToZeroHaveNoSign) {
  // -0.05 still rounds away from zero to -0.1 and keeps its sign.
  ExpectRows({
      {-4 * 0.01L, 3, 1, ".", "0.0"},
      {-0.004L, 3, 1, ".", "0.0"},
      {-0.0L, 3, 1, ".", "0.0"},
      {-5 * 0.01L, 3, 1, ".", "-0.1"},
  });
}

TEST(FixedTextTest, ExponentFormWhenTheIntegerPartNeedsMoreThanPrecisionDigits) {
  // 999.5 rounds to 1000 at three significant digits, which needs four integer digits, so the
  // mantissa gets precision - 1 decimals with the given separator and the exponent at least three
  // digits; 99999 fits in five and stays fixed.
  ExpectRows({
      {9995 * 0.1L, 3, 1, ".", "1.00E+003"},
      {9995 * 0.1L, 3, 1, ",", "1,00E+003"},
      {65535 * 0.1L, 3, 1, ".", "6.55E+003"},
      {1000, 3, 2, ".", "1.00E+003"},
      {123456, 5, 2, ".", "1.2346E+005"},
      {99999.5L, 5, 2, ".", "1.0000E+005"},
      {-1234.5L, 3, 1, ".", "-1.23E+003"},
      {1e20L, 3, 1, ".", "1.00E+020"},
      {1e1000L, 3, 1, ".", "1.00E+1000"},
      {99999, 5, 2, ".", "99999.00"},
  });
}

}  // namespace
}  // namespace vfd
