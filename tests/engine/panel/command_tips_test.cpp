/*
 * Checks the text that gives a pulse's length in ticks and in seconds at the timer interval in
 * force, with the given decimal separator, and the tool tip that each catalogue entry builds from
 * its caption, purpose, pulse length and NBE-only flag.
 */
#include "engine/panel/command_tips.h"

#include <gtest/gtest.h>

#include <string>

namespace vfd::testing {
namespace {

TEST(PulseLength, InTicksAndInTimeAtTheInterval) {
  struct Case {
    int ticks;
    int interval;
    const char* separator;
    const char* text;
  };
  // Seconds are ticks times interval in milliseconds: 20 × 100 = 2000 ms reads "2,0 s", while 5 ×
  // 10 = 50 ms needs two decimals, "0,05 s".
  for (const Case& c :
       {Case{20, 100, ",", "20 ütem, most 2,0 s"}, Case{5, 100, ",", "5 ütem, most 0,5 s"},
        Case{20, 10, ".", "20 ütem, most 0.2 s"}, Case{5, 10, ",", "5 ütem, most 0,05 s"},
        Case{5, 1, ",", "5 ütem, most 0,005 s"}, Case{20, 1500, ",", "20 ütem, most 30,0 s"}}) {
    EXPECT_EQ(PulseLengthText(c.ticks, c.interval, c.separator), c.text);
  }
}

// Every pulse box says its own length at the interval in force; a latched one says it stays.
TEST(CommandToolTip, PulseBoxesAtTwoIntervals) {
  for (const CommandEntry& entry : kCommandCatalogue) {
    SCOPED_TRACE(entry.caption);
    const std::string slow = CommandToolTip(entry, 100, ",");
    const std::string fast = CommandToolTip(entry, 10, ",");
    EXPECT_TRUE(slow.starts_with(std::string(entry.caption) + ": " + std::string(entry.purpose)));
    // Any entry with another pulse length counts as latched, so its tip must not depend on the
    // interval.
    if (entry.pulseLength == 20) {
      EXPECT_NE(slow.find("20 ütem, most 2,0 s"), std::string::npos) << slow;
      EXPECT_NE(fast.find("20 ütem, most 0,2 s"), std::string::npos) << fast;
    } else if (entry.pulseLength == 5) {
      EXPECT_NE(slow.find("5 ütem, most 0,5 s"), std::string::npos) << slow;
      EXPECT_NE(fast.find("5 ütem, most 0,05 s"), std::string::npos) << fast;
    } else {
      EXPECT_EQ(slow, fast);
      EXPECT_NE(slow.find("Tartott"), std::string::npos) << slow;
    }
    // The NBE-only note appears exactly when the entry is flagged, never otherwise.
    EXPECT_EQ(slow.find("Csak NBE/NBK/NBT") != std::string::npos, entry.nbeOnly) << slow;
  }
  // The full text of one pulse entry is fixed word for word.
  EXPECT_EQ(CommandToolTip(kCommandCatalogue[7], 100, ","),
            "Stop: leállítás. Impulzus: magától kikapcsol 20 ütem, most 2,0 s után.");
  EXPECT_NE(CommandToolTip(kCommandCatalogue[2], 100, ",").find("Ha az „Imp.” be van jelölve"),
            std::string::npos);
}

}  // namespace
}  // namespace vfd::testing
