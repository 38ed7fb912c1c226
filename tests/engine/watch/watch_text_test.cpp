// The watch list as text: the command line's short form and the file, read and written.

#include <gtest/gtest.h>

#include "engine/watch/watch_text.h"

namespace vfd {
namespace {

constexpr DriveType kNbe = DriveType::kNbe;
constexpr DriveType kRza = DriveType::kRza;

// A text and the entries it must give; a refused text expects none.
struct TextCase {
  std::string_view text;
  std::vector<WatchEntry> entries;  // none expected when refused
  bool refused = false;
};

// Groups are split by ';' or by lines. '#' starts a comment, and blank lines and spaces after
// commas are skipped. A group with no type gives NBE. One bad group refuses the whole text, as the
// last case shows.
TEST(WatchText, ReadsGroupsAndRefusesBadOnes) {
  const TextCase cases[] = {
      {"3:0,2,3", {{3, kNbe, 0}, {3, kNbe, 2}, {3, kNbe, 3}}},
      {"11:rza:0, 18", {{11, kRza, 0}, {11, kRza, 18}}},
      {"1:2;3:nbt:0", {{1, kNbe, 2}, {3, kNbe, 0}}},
      {"# drives\n1:2  # frequency\n\n16:27\n", {{1, kNbe, 2}, {16, kNbe, 27}}},
      {"", {}},
      {"3", {}, true},
      {"0:1", {}, true},
      {"17:1", {}, true},
      {"3:x", {}, true},
      {"3:0,", {}, true},
      {"3:rza:25", {}, true},  // RZA has 25 parameters
      {"3:abc:1", {}, true},
      {"1:2\n3:-1", {}, true},
  };
  for (const TextCase& c : cases) {
    const auto parsed = ParseWatchText(c.text);
    // A refusal is false and carries a reason that starts with a fixed text.
    EXPECT_EQ(!parsed, c.refused) << c.text;
    if (parsed) {
      EXPECT_EQ(*parsed, c.entries) << c.text;
    } else {
      EXPECT_NE(parsed.Reason().find("Hibás figyelési sor"), std::string::npos) << c.text;
    }
  }
}

// Neighbouring entries with the same address and type share a line. Address 3's parameter 18
// follows address 11, so it gets a line of its own and the order survives. The type is always
// written.
TEST(WatchText, WritesWhatItReadsBackInTheSameOrder) {
  const std::vector<WatchEntry> entries{
      {3, kNbe, 0}, {3, kNbe, 2}, {11, kRza, 0}, {3, kNbe, 18}, {3, kRza, 18}};
  const std::string text = WatchText(entries);
  EXPECT_EQ(text, "3:nbe:0,2\n11:rza:0\n3:nbe:18\n3:rza:18\n");
  const auto back = ParseWatchText(text);
  ASSERT_TRUE(back) << back.Reason();
  EXPECT_EQ(*back, entries);
}

// A colon alone is not enough: a drive-letter path and a path with a colon still count as file
// names.
TEST(WatchText, TellsTheShortFormFromAFileName) {
  EXPECT_TRUE(LooksLikeWatchText("3:0,2,3"));
  EXPECT_TRUE(LooksLikeWatchText("11:rza:0"));
  EXPECT_FALSE(LooksLikeWatchText("watch.txt"));
  EXPECT_FALSE(LooksLikeWatchText("C:\\drives\\watch.txt"));
  EXPECT_FALSE(LooksLikeWatchText("/tmp/a:b"));
}

}  // namespace
}  // namespace vfd
