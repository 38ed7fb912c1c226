// A file's bytes as a message shows them: printable UTF-8 kept, everything else as \xNN.

#include "services/sequence/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vfd {
namespace {

using namespace std::string_literals;

TEST(ShownText, KeepsPrintableUtf8AndShowsEveryOtherByteAsItsCode) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"Start Kapcsoló, Nyugtázás, ő Ő ű", "Start Kapcsoló, Nyugtázás, ő Ő ű"},
      {"a\tb", "a\tb"},
      {"€ 😀 \xEF\xBF\xBD", "€ 😀 \xEF\xBF\xBD"},
      {"A\0B"s, "A\\x00B"},
      {"felp\xF6rg\xF6tt", "felp\\xF6rg\\xF6tt"},               // Latin-2
      {"\xE9rt\xE9k", "\\xE9rt\\xE9k"},                         // Latin-2, a lead byte of UTF-8 too
      {"x\xC3", "x\\xC3"},                                      // cut at the end
      {"\xC3x", "\\xC3x"},                                      // cut before a letter
      {"\xE2\x82", "\\xE2\\x82"},                               // three bytes cut after two
      {"\xC0\xAF \xE0\x80\xAF", "\\xC0\\xAF \\xE0\\x80\\xAF"},  // overlong
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                      // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},             // past U+10FFFF
      {"\x80", "\\x80"},                                        // a continuation alone
      {"a\rb\x1B[2J\x7F", "a\\x0Db\\x1B[2J\\x7F"},              // controls a terminal acts on
      {"\xC2\x9B"
       "2J",
       "\\xC2\\x9B2J"},  // a C1 control
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(ShownText(c.text), c.shown);
  }
  EXPECT_EQ(QuotedText("ugr\xE1s"), "„ugr\\xE1s”");
}

}  // namespace
}  // namespace vfd
