// Texts shown on a Hungarian desktop, whose locale the window toolkit makes the process's
// own: the comma must come only from the separator the panel passes, never from the
// C library.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "core/protocol/fixed_text.h"
#include "core/protocol/reply_text.h"
#include "util/hu_locale.h"

namespace vfd {
namespace {

class UnderHungarianLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::UseHungarianLocale()) GTEST_SKIP() << "no Hungarian locale here";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(UnderHungarianLocale, TheCLibraryReallyPrintsAComma) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 50.0);
  EXPECT_STREQ(text, "50,0");
}

TEST_F(UnderHungarianLocale, NumbersKeepTheirDigits) {
  EXPECT_EQ(FixedText(500, 1, 3, 1, ","), "50,0");
  EXPECT_EQ(FixedText(1234, 1, 3, 1, ","), "123,0");
  EXPECT_EQ(FixedText(10000, 1, 3, 1, ","), "1,00E+003");
  EXPECT_EQ(FixedText(5000, 2, 3, 2, ","), "50,00");
  EXPECT_EQ(FixedText(1234, 1, 3, 1, "."), "123.0");
  EXPECT_EQ(WholeText(1234567), "1234567");  // no digit grouping
  EXPECT_EQ(WholeText(-20480), "-20480");
}

TEST_F(UnderHungarianLocale, ReplyTextsOfEveryKind) {
  constexpr DriveType kNbe = DriveType::kNbe;
  struct Row {
    Reply reply;
    std::string_view expected;
  } rows[] = {
      {{2, 500}, "50,0Hz"},
      {{2, 1234}, "123,0Hz"},
      {{2, 10000}, "1,00E+003Hz"},
      {{40, 65535}, "P40: 65535"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ReplyText(row.reply, kNbe, ","), row.expected) << row.reply.value;
  }
}

}  // namespace
}  // namespace vfd
