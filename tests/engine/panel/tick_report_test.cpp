// Each tick tells its observer what it sent and what it made of the bytes it read.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/protocol/hex_line.h"
#include "panel_fixture.h"

namespace vfd::testing {
namespace {

// One report turned into values that compare directly: the byte fields become hex lines, so a
// mismatch prints as readable bytes, and the reply text becomes a std::string.
struct Seen {
  std::uint32_t tick;
  std::string sent;
  std::string read;
  ReplyCheck check;
  std::string frame;
  std::optional<Reply> reply;
  std::string text;
  std::uint8_t address;
};

class TickReportTest : public PanelTest {
 protected:
  // The observer is added in the constructor, before any tick, so even the first tick (tick 0) is
  // recorded in `seen`.
  TickReportTest() {
    main.AddTickObserver([this](const TickReport& r) {
      // The fields are taken in the order Seen declares them, since the braces initialise it
      // member by member.
      seen.push_back({r.tick, HexLine(r.sent), HexLine(r.read), r.check, HexLine(r.frame), r.reply,
                      std::string(r.replyText), r.driveAddress});
    });
  }
  std::vector<Seen> seen;
};

// The first tick sends and reads nothing. Each later tick reports the frame it sent and the bytes
// that arrived since the previous tick, which is why a reply shows up one tick after it is sent.
TEST_F(TickReportTest, EveryTickReportsItsFrameAndWhatItReadOfTheReply) {
  FirstTick();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].tick, 0u);
  EXPECT_EQ(seen[0].sent, "");
  EXPECT_EQ(seen[0].read, "");

  TickFrame();  // nothing read yet
  Reply(1, 2, 500);
  TickFrame();  // accepted
  Reply(2, 2, 700);
  TickFrame();  // another drive's
  ASSERT_EQ(seen.size(), 4u);

  EXPECT_EQ(seen[1].tick, 1u);
  EXPECT_EQ(seen[1].sent, "02 30 34 35 34 30 31 30 32 30 30 3F 32 03 ");
  EXPECT_EQ(seen[1].read, "");
  EXPECT_FALSE(seen[1].reply);

  // The read bytes and the accepted frame are both the whole reply, so this read held exactly one
  // frame.
  EXPECT_EQ(seen[2].read, HexLine(ReplyBytes(1, 2, 500)));
  EXPECT_EQ(seen[2].check, ReplyCheck::kAccepted);
  EXPECT_EQ(seen[2].frame, HexLine(ReplyBytes(1, 2, 500)));
  ASSERT_TRUE(seen[2].reply);
  EXPECT_EQ(seen[2].reply->parameter, 2);
  EXPECT_EQ(seen[2].reply->value, 500);
  // The value 500 is shown as 50,0, one decimal place with a comma.
  EXPECT_EQ(seen[2].text, "50,0Hz");
  EXPECT_EQ(seen[2].text, form.Label2.Caption());
  EXPECT_EQ(seen[2].address, 1);

  // Drive 2's answer is refused as another address's: no frame, reply or text. The request is
  // unchanged because the operator changed nothing between ticks.
  EXPECT_EQ(seen[3].check, ReplyCheck::kWrongAddress);
  EXPECT_FALSE(seen[3].reply);
  EXPECT_EQ(seen[3].frame, "");
  EXPECT_EQ(seen[3].text, "");
  EXPECT_EQ(seen[3].sent, seen[1].sent);
}

// Observers are called in the order they were added, all of them for one tick before the next tick
// starts. The fixture's own observer came first, so it still sees both ticks.
TEST_F(TickReportTest, EveryObserverHearsEachTickInTheOrderAdded) {
  std::vector<std::string> heard;
  main.AddTickObserver([&](const TickReport& r) { heard.push_back("b" + std::to_string(r.tick)); });
  main.AddTickObserver([&](const TickReport& r) { heard.push_back("c" + std::to_string(r.tick)); });
  FirstTick();
  Reply(1, 2, 500);
  TickFrame();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(heard, (std::vector<std::string>{"b0", "c0", "b1", "c1"}));
}

}  // namespace
}  // namespace vfd::testing
