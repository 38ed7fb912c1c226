// The CSV every file of the program writes: texts quoted whatever they hold, numbers bare.

#include "core/base/csv_field.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace vfd {
namespace {

// Every text is wrapped in quotes, even an empty one or one without a separator. Each quote inside
// is doubled, so a lone " is written as four quote characters, and line breaks stay inside the
// quotes.
TEST(CsvField, TextsAreQuotedWithTheirQuotesDoubled) {
  const struct {
    std::string_view text;
    std::string_view written;
  } cases[] = {
      {"50,0Hz", "\"50,0Hz\""},  // the decimal comma stays in its field
      {"a;b", "\"a;b\""},         {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},         {"two\r\nlines", "\"two\r\nlines\""},
      {"Státusz", "\"Státusz\""}, {"", "\"\""},
  };
  for (const auto& c : cases) {
    // The line already holds "x;" to show that the field is appended after it rather than
    // replacing it.
    std::string line = "x;";
    AppendCsvText(line, c.text);
    EXPECT_EQ(line, "x;" + std::string(c.written)) << c.text;
  }
}

TEST(CsvField, NumbersAreBareDigits) {
  const struct {
    std::uint32_t number;
    std::string_view written;
  } cases[] = {{0, "0"}, {7, "7"}, {65535, "65535"}, {4294967295u, "4294967295"}};
  for (const auto& c : cases) {
    std::string line = "x;";
    AppendCsvNumber(line, c.number);
    EXPECT_EQ(line, "x;" + std::string(c.written));
  }
}

// Each name is quoted like a text field, the names are joined by ';', and the line ends with CRLF.
TEST(CsvField, HeaderQuotesEveryNameAndEndsTheLine) {
  constexpr std::array<std::string_view, 3> kColumns{"idő", "nyers érték", "a\"b"};
  EXPECT_EQ(CsvHeader(kColumns), R"("idő";"nyers érték";"a""b")"
                                 "\r\n");
  // With no columns the header is only the CRLF line end.
  EXPECT_EQ(CsvHeader({}), "\r\n");
}

}  // namespace
}  // namespace vfd
