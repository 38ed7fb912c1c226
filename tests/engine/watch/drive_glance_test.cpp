// The selected drive at a glance, from its watched state word.

#include <gtest/gtest.h>

#include "engine/watch/drive_glance.h"

namespace vfd {
namespace {

// One state word and the condition and text it must give.
struct GlanceCase {
  std::uint16_t word;
  DriveCondition condition;
  std::string_view text;
};

TEST(DriveGlance, ReadsStandsRunsAndFaultWithItsText) {
  // 0x00C1 is 0x0080 with the bits of 0x0041 set as well, and it reads as the fault.
  const GlanceCase cases[] = {
      {0x0000, DriveCondition::kStands, "Áll"},
      {0x0080, DriveCondition::kRuns, "Megy"},
      {0x0041, DriveCondition::kFault, "Hiba: Külső hiba 1."},
      {0x00C1, DriveCondition::kFault, "Hiba: Külső hiba 1."},  // a fault outweighs running
  };
  // Each case gets a fresh list. It also holds address 3's parameter 2 and address 4's state word
  // (answering 0x0080), so the glance must come from address 3's parameter 0 row alone.
  for (const GlanceCase& c : cases) {
    WatchList list;
    list.Add({3, DriveType::kRza, 2});
    list.Add({3, DriveType::kRza, 0});
    list.Add({4, DriveType::kRza, 0});
    list.Heard(4, 0, 0x0080, {});
    list.Heard(3, 0, c.word, {});
    const auto glance = GlanceAt(list, 3, {});
    ASSERT_TRUE(glance) << c.word;
    EXPECT_EQ(glance->condition, c.condition) << c.word;
    EXPECT_EQ(glance->text, c.text) << c.word;
    EXPECT_FALSE(glance->silent);
  }
}

// Only an answered state-word row gives a glance. A value for another parameter does not, an
// unanswered state-word row does not, and an unlisted address does not.
TEST(DriveGlance, NothingUntilTheStateWordIsWatchedAndHasAnswered) {
  WatchList list;
  list.Add({3, DriveType::kNbe, 2});
  list.Heard(3, 2, 500, {});
  EXPECT_FALSE(GlanceAt(list, 3, {}));
  list.Add({3, DriveType::kNbe, 0});
  EXPECT_FALSE(GlanceAt(list, 3, {}));
  list.Heard(3, 0, 0x80, {});
  EXPECT_TRUE(GlanceAt(list, 3, {}));
  EXPECT_FALSE(GlanceAt(list, 4, {}));
}

// Three unanswered requests make the row silent, as in the watch list's own test, yet the glance
// keeps the text of the last word heard.
TEST(DriveGlance, SilentStateWordKeepsItsLastTextMarkedSilent) {
  WatchList list;
  list.Add({3, DriveType::kNbe, 0});
  list.Heard(3, 0, 0x80, {});
  for (int i = 0; i < 3; ++i) list.Heard(3, 0, std::nullopt, {});
  const auto glance = GlanceAt(list, 3, {});
  ASSERT_TRUE(glance);
  EXPECT_TRUE(glance->silent);
  EXPECT_EQ(glance->text, "Megy");
}

}  // namespace
}  // namespace vfd
