// ReceiveReply: the bytes read, judged in order of arrival; a valid reply logged, shown and
// counted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/protocol/hex_line.h"
#include "core/protocol/reply_text.h"
#include "doubles/memory_form.h"
#include "engine/panel/poll_cycle.h"
#include "ui/form/main_form.h"
#include "util/cable.h"
#include "util/frames.h"

namespace vfd {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ReplyBytes;
using testing::WorkedExample;

constexpr const char* kWorkedLine = "02 30 35 37 34 30 31 30 32 30 31 3F 34 36 ";

// The test is the drive on the master side of a pty; the cycle reads the slave side.
class ReceiveReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(port_.OpenPort(pty_.PortName().c_str(), 38400), 1);
    form_.ComboBox4.SetItemIndex(0);  // RZA
    state_.driveAddress = 1;
  }

  std::string ReceivedLine() const { return memo2_.All().back(); }

  // Sends bytes as the drive does and lets the decoder take them in one read.
  void Deliver(const Bytes& bytes) {
    pty_.Send(bytes);
    ASSERT_TRUE(pty_.WaitQueuedOnPort(static_cast<int>(bytes.size())));
    cycle_.ReceiveReply();
  }

  std::string Count() const { return statusBar_.PanelText(4); }

  testing::Cable pty_;
  SerialPort port_;
  MemoryForm form_;
  MainForm main_{form_.Controls(), port_, {pty_.PortName(), ","}};
  PollCycle& cycle_ = main_.Engine().Cycle();
  PollState& state_ = cycle_.State();
  MemoryStatusBar& statusBar_ = form_.StatusBar1;
  MemoryLines& memo2_ = form_.Memo2;
  MemoryLabel& label2_ = form_.Label2;
  MemoryComboBox& driveType_ = form_.ComboBox4;
};

TEST_F(ReceiveReplyTest, WorkedExampleIsAcceptedLoggedShownAndCounted) {
  Deliver(WorkedExample());
  EXPECT_EQ(Count(), "J: 16");
  EXPECT_EQ(label2_.Caption(), "50,0Hz");
  EXPECT_EQ(ReceivedLine(), kWorkedLine);
  EXPECT_EQ(ReceivedLine().size(), 42u);
  EXPECT_EQ(memo2_.All(), std::vector<std::string>{kWorkedLine});
  EXPECT_EQ(state_.replyCounter, 1u);
}

TEST_F(ReceiveReplyTest, NothingWaitingChangesOnlyTheCount) {
  cycle_.ReceiveReply();
  EXPECT_EQ(Count(), "J: 0");
  EXPECT_EQ(label2_.Caption(), "0");
  EXPECT_EQ(memo2_.Count(), 0);
  EXPECT_EQ(state_.replyCounter, 0u);
}

TEST_F(ReceiveReplyTest, RefusedReadsChangeOnlyTheCount) {
  Deliver(WorkedExample());
  const Bytes other = ReplyBytes(1, 3, 700);
  const std::string garbage = "\x01garbage, not a frame at all";
  const struct {
    const char* name;
    Bytes read;
  } rows[] = {
      {"another address", ReplyBytes(2, 2, 700)},
      {"short read", Bytes(other.begin(), other.begin() + 15)},
      {"garbage", Bytes(garbage.begin(), garbage.end())},
      {"no ETX", testing::Hex("02 30 35 37 34 30 31 30 33 30 32 3B 3C 30 30 30")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Deliver(row.read);
    EXPECT_EQ(Count(), "J: " + std::to_string(row.read.size()));
    EXPECT_EQ(label2_.Caption(), "50,0Hz");
    EXPECT_EQ(ReceivedLine(), kWorkedLine);
    EXPECT_EQ(memo2_.Count(), 1);
    EXPECT_EQ(state_.replyCounter, 1u);
  }
}

// A reply split over two reads is decoded whole once its second piece is in, from its own
// bytes only: the first piece here completed with what the worked example left in the buffer
// would read as parameter 18 with value 500, which the drive never sent.
TEST_F(ReceiveReplyTest, ShortReadIsNotCompletedByOlderBytes) {
  Deliver(WorkedExample());
  const Bytes next = ReplyBytes(1, 0x10, 0x0000);
  Deliver(Bytes(next.begin(), next.begin() + 8));
  EXPECT_EQ(Count(), "J: 8");
  EXPECT_EQ(label2_.Caption(), "50,0Hz");
  EXPECT_EQ(state_.replyCounter, 1u);
  Deliver(Bytes(next.begin() + 8, next.end()));
  EXPECT_EQ(Count(), "J: 8");
  EXPECT_EQ(label2_.Caption(), ReplyText({0x10, 0x0000}, DriveType::kRza, ","));
  EXPECT_NE(label2_.Caption(), ReplyText({18, 500}, DriveType::kRza, ","));
  EXPECT_EQ(memo2_.All().back(), HexLine(std::span(next).first(kReplyLoggedLength)));
  EXPECT_EQ(memo2_.Count(), 2);
  EXPECT_EQ(state_.replyCounter, 2u);
}

TEST_F(ReceiveReplyTest, ChecksumIsIgnoredAndEqualRepliesAreLoggedOnce) {
  Bytes reply = WorkedExample();
  reply[13] = 0x3A;
  reply[14] = 0x3B;
  Deliver(reply);
  Deliver(reply);
  reply[14] = 0x00;  // outside the logged part
  Deliver(reply);
  EXPECT_EQ(state_.replyCounter, 3u);
  EXPECT_EQ(memo2_.Count(), 1);
  reply[13] = 0x3C;
  Deliver(reply);
  EXPECT_EQ(state_.replyCounter, 4u);
  EXPECT_EQ(memo2_.All(), (std::vector<std::string>{"02 30 35 37 34 30 31 30 32 30 31 3F 34 3A ",
                                                    "02 30 35 37 34 30 31 30 32 30 31 3F 34 3C "}));
  EXPECT_EQ(label2_.Caption(), "50,0Hz");
}

TEST_F(ReceiveReplyTest, ByteWithHighBitsCountsByItsLowNibble) {
  Bytes reply = ReplyBytes(1, 9, 0x01F4);  // "An. BE1", a whole number
  reply[9] = 0x7A;
  Deliver(reply);
  EXPECT_EQ(label2_.Caption(), "41460");  // 0xA1F4
  EXPECT_EQ(ReceivedLine().substr(27, 3), "7A ");
  EXPECT_EQ(state_.replyCounter, 1u);
}

TEST_F(ReceiveReplyTest, TwoRepliesInOneReadShowOnlyTheFirst) {
  Bytes both = ReplyBytes(1, 2, 500);
  const Bytes second = ReplyBytes(1, 3, 123);
  both.insert(both.end(), second.begin(), second.end());
  Deliver(both);
  EXPECT_EQ(Count(), "J: 32");
  EXPECT_EQ(label2_.Caption(), "50,0Hz");
  EXPECT_EQ(memo2_.Count(), 1);
  EXPECT_EQ(state_.replyCounter, 1u);
  cycle_.ReceiveReply();  // the second is gone, not waiting
  EXPECT_EQ(Count(), "J: 0");
  EXPECT_EQ(state_.replyCounter, 1u);
}

TEST_F(ReceiveReplyTest, AddressAndDriveTypeAreTakenAtDecodingTime) {
  state_.driveAddress = 16;
  Deliver(ReplyBytes(1, 13, 1500));
  EXPECT_EQ(state_.replyCounter, 0u);
  Deliver(ReplyBytes(16, 13, 1500));
  EXPECT_EQ(label2_.Caption(), "1500rpm");
  driveType_.SetItemIndex(1);
  Deliver(ReplyBytes(16, 13, 1500));
  EXPECT_EQ(label2_.Caption(), "1500");
  EXPECT_EQ(state_.replyCounter, 2u);
}

}  // namespace
}  // namespace vfd
