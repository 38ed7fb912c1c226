// SendRequest: the frame for the address and parameter in use, its hex line logged in Memo1
// under the log rule, then written to the port.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/memory_form.h"
#include "engine/panel/poll_cycle.h"
#include "ui/form/main_form.h"
#include "util/cable.h"
#include "util/frames.h"

namespace vfd {
namespace {

using testing::Hex;

// SendRequest reads the address and parameter from the cycle state, so the constructor sets them
// directly. The port stays closed unless a test opens it.
class SendRequestTest : public ::testing::Test {
 protected:
  SendRequestTest() {
    cycle.State().driveAddress = 1;
    cycle.State().parameterNumber = 2;
  }
  std::string LastLine() const { return form.Memo1.All().back(); }

  std::vector<std::string> messages;
  SerialPort port{[this](const OpenFailure& failure) { messages.emplace_back(failure.text); }};
  MemoryForm form;
  MainForm main{form.Controls(), port, {}};
  PollCycle& cycle = main.Engine().Cycle();
};

// With the port closed the line is still logged and no OpenFailure message appears. Each byte
// takes three characters, so the 14-byte idle frame gives 42, analog number 3 (22 bytes) gives 66,
// and number 1 (18 bytes) gives 54.
TEST_F(SendRequestTest, LogsTheSentLineEvenWithThePortClosed) {
  cycle.SendRequest(0, 0, 0);
  EXPECT_THAT(form.Memo1.All(),
              ::testing::ElementsAre("02 30 34 35 34 30 31 30 32 30 30 3F 32 03 "));
  EXPECT_TRUE(messages.empty());
  cycle.SendRequest(0x80, 3, 0);
  EXPECT_EQ(LastLine().size(), 66u);
  cycle.SendRequest(0x80, 1, 0);
  EXPECT_EQ(LastLine().size(), 54u);  // nothing of the longer frame before it
}

// Only the last line is compared, so a frame equal to an earlier but not the latest line is logged
// again.
TEST_F(SendRequestTest, EqualFramesAreLoggedOnce) {
  for (int i = 0; i < 50; ++i) cycle.SendRequest(0, 0, 0);
  EXPECT_EQ(form.Memo1.Count(), 1);

  cycle.SendRequest(0, 8, 1);
  cycle.SendRequest(0, 0, 0);
  ASSERT_EQ(form.Memo1.Count(), 3);
  EXPECT_EQ(form.Memo1.Strings(0), form.Memo1.Strings(2));
  EXPECT_NE(form.Memo1.Strings(1), form.Memo1.Strings(2));
}

// The comparison uses Memo1's current text, so a hand edit of the last line lets the same frame be
// logged anew.
TEST_F(SendRequestTest, ComparesWithWhatTheUserLeftInTheLastLine) {
  cycle.SendRequest(0, 0, 0);
  form.Memo1.UserEdit(0, "typed by hand");
  cycle.SendRequest(0, 0, 0);
  EXPECT_EQ(form.Memo1.Count(), 2);
}

TEST_F(SendRequestTest, ReadsAddressAndParameterAtEachCall) {
  cycle.SendRequest(0, 0, 0);
  cycle.State().driveAddress = 16;
  cycle.State().parameterNumber = 27;
  cycle.SendRequest(0, 0, 0);
  EXPECT_EQ(LastLine().substr(15, 12), "31 30 31 3B ");
}

// Opening returns 1 on success. The bytes then arrive on the pty's master side unchanged, and the
// idle frame that follows is 14 bytes.
TEST_F(SendRequestTest, FrameArrivesOnTheDriveSideByteForByte) {
  testing::Cable pty;
  ASSERT_EQ(port.OpenPort(pty.PortName().c_str(), 38400), 1);
  cycle.SendRequest(0x80, 1, 500);
  const testing::Bytes expected = Hex("02 30 36 35 34 30 31 30 32 38 31 30 31 3F 34 3D 31 03");
  EXPECT_EQ(pty.Receive(expected.size()), expected);
  cycle.SendRequest(0, 0, 0);
  EXPECT_EQ(pty.Receive(14).size(), 14u);
}

}  // namespace
}  // namespace vfd
