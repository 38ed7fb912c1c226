/*
 * Checks BuildRequest byte for byte against a table of known frames, the limits of its fields,
 * ByteToHex, and the RequestBuilder that sends frames through a SerialPort and logs them in
 * MemoryLines. BuildRequest fills a fixed array of kMaxRequestLength bytes and returns how many it
 * used: command frames take 14, 16-bit analog setpoints 18 and analog number 3 with its 32-bit
 * value 22. The builder reads address and parameter from a shared PollState at each call and keeps
 * the last frame and its hex line. It adds a memo line only when that text differs from the last
 * line.
 */
#include "protocol/request_frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "protocol/hex_line.h"
#include "util/pty_pair.h"
#include "widgets/memory_controls.h"

namespace vfd {
namespace {

using Bytes = std::vector<std::uint8_t>;

// kind 0 selects a command and any other kind an analog setpoint; number names the command or the
// analog number, and value is the on/off flag or the setpoint.
struct FrameCase {
  const char* name;
  std::uint8_t address;
  std::uint8_t parameter;
  std::int32_t kind;
  std::int32_t number;
  std::uint32_t value;
  Bytes frame;
};

// Copies only the n bytes BuildRequest reports, so the unused tail of the fixed array never enters
// a comparison.
Bytes Build(std::uint8_t address, std::uint8_t parameter, std::int32_t kind, std::int32_t number,
            std::uint32_t value) {
  std::array<std::uint8_t, kMaxRequestLength> out{};
  const std::size_t n = BuildRequest(address, parameter, kind, number, value, out);
  return Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
}

class RequestFrameTable : public ::testing::TestWithParam<FrameCase> {};

TEST_P(RequestFrameTable, BuildsTheFrameByteForByte) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(Build(c.address, c.parameter, c.kind, c.number, c.value), c.frame);
}

// Row names become the test names through the last argument, so each must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Frames, RequestFrameTable,
    ::testing::Values(
        FrameCase{
            "IdlePoll",
            1,
            2,
            0,
            0,
            0,
            {0x02, 0x30, 0x34, 0x35, 0x34, 0x30, 0x31, 0x30, 0x32, 0x30, 0x30, 0x3F, 0x32, 0x03}},
        FrameCase{
            "CommandOn",
            1,
            2,
            0,
            8,
            1,
            {0x02, 0x30, 0x34, 0x35, 0x34, 0x30, 0x31, 0x30, 0x32, 0x34, 0x38, 0x3F, 0x3E, 0x03}},
        FrameCase{
            "CommandOff",
            1,
            2,
            0,
            8,
            0,
            {0x02, 0x30, 0x34, 0x35, 0x34, 0x30, 0x31, 0x30, 0x32, 0x30, 0x38, 0x3F, 0x3A, 0x03}},
        FrameCase{"Analog1Value500",
                  1,
                  2,
                  0x80,
                  1,
                  500,
                  {0x02, 0x30, 0x36, 0x35, 0x34, 0x30, 0x31, 0x30, 0x32, 0x38, 0x31, 0x30, 0x31,
                   0x3F, 0x34, 0x3D, 0x31, 0x03}},
        FrameCase{"Analog3Value4096", 1, 2, 0x80, 3, 4096, {0x02, 0x30, 0x38, 0x35, 0x34, 0x30,
                                                            0x31, 0x30, 0x32, 0x38, 0x33, 0x30,
                                                            0x30, 0x30, 0x30, 0x31, 0x30, 0x30,
                                                            0x30, 0x38, 0x32, 0x03}},
        // Address 16, parameter 27, all-ones value: the checksum wraps past 255 to 0x04.
        FrameCase{"ChecksumWraps",
                  16,
                  27,
                  0x80,
                  2,
                  0xFFFF,
                  {0x02, 0x30, 0x36, 0x35, 0x34, 0x31, 0x30, 0x31, 0x3B, 0x38, 0x32, 0x3F, 0x3F,
                   0x3F, 0x3F, 0x30, 0x34, 0x03}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RequestFrame, FieldLimits) {
  // Any nonzero value means on.
  EXPECT_EQ(Build(1, 2, 0, 8, 2), Build(1, 2, 0, 8, 1));
  EXPECT_EQ(Build(1, 2, 0, 8, 0x80000000u), Build(1, 2, 0, 8, 1));
  // Numbers above 63 keep their low six bits in the command byte.
  EXPECT_EQ(Build(1, 2, 0, 64 + 8, 1), Build(1, 2, 0, 8, 1));
  // Bits 16..31 of a 16-bit setpoint are dropped.
  EXPECT_EQ(Build(1, 2, 0x80, 1, 65536 + 500), Build(1, 2, 0x80, 1, 500));
  // Any nonzero kind is an analog setpoint.
  EXPECT_EQ(Build(1, 2, 1, 1, 500), Build(1, 2, 0x80, 1, 500));
  // Only analog number 3 itself carries 32 bits; 67 has the same low bits but is 16-bit.
  EXPECT_EQ(Build(1, 2, 0x80, 67, 0).size(), 18u);
  // Numbers 1, 2 and 4 also give 18-byte frames whose second and third bytes equal those of the
  // Analog1Value500 row.
  for (int number : {1, 2, 4}) {
    const Bytes frame = Build(1, 2, 0x80, number, 0);
    ASSERT_EQ(frame.size(), 18u) << number;
    EXPECT_EQ(frame[1], 0x30);
    EXPECT_EQ(frame[2], 0x36);
  }
}

TEST(RequestFrame, NegativePositionGoesOutInTwosComplement) {
  // -4096 converts to 0xFFFFF000 as uint32 and keeps the 22-byte form of analog number 3; the
  // eight bytes from index 11 are checked against the expected pattern.
  const Bytes frame = Build(1, 2, 0x80, 3, static_cast<std::uint32_t>(-4096));
  ASSERT_EQ(frame.size(), 22u);
  EXPECT_EQ(Bytes(frame.begin() + 11, frame.begin() + 19),
            (Bytes{0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x30, 0x30, 0x30}));
  EXPECT_EQ(frame[1], 0x30);
  EXPECT_EQ(frame[2], 0x38);
}

TEST(HexLine, ByteToHexUsesUpperCaseDigitsAndABlank) {
  EXPECT_EQ(ByteToHex(0x00), "00 ");
  EXPECT_EQ(ByteToHex(0x3F), "3F ");
  EXPECT_EQ(ByteToHex(0xA5), "A5 ");
  EXPECT_EQ(ByteToHex(0xFF), "FF ");
  // Each of the 256 byte values parses back from its first two characters in base 16, so no two
  // bytes share a text.
  for (int b = 0; b < 256; ++b) {
    const std::string hex = ByteToHex(static_cast<std::uint8_t>(b));
    EXPECT_EQ(std::stoi(hex.substr(0, 2), nullptr, 16), b);
  }
}

class RequestBuilderTest : public ::testing::Test {
 protected:
  // The comma operator sets both fields in one statement, giving address 1 and parameter 2 as in
  // the IdlePoll row.
  RequestBuilderTest() { state.driveAddress = 1, state.parameterNumber = 2; }
  PollState state;
  MemoryLines memo;
  // Every text the port reports is collected in messages, so a test can assert that nothing was
  // reported.
  SerialPort port{[this](std::string_view text, std::string_view) { messages.emplace_back(text); }};
  std::vector<std::string> messages;
  // Declared last because members are built in declaration order and the builder takes references
  // to state, memo and port.
  RequestBuilder builder{state, memo, port};
};

TEST_F(RequestBuilderTest, LogsTheSentLineEvenWithThePortClosed) {
  // With the port never opened, the frame is still built and logged, and no message is reported.
  builder.SendRequest(0, 0, 0);
  // Each byte prints as two digits and a blank, so 14 bytes give 42 characters, 22 give 66 and 18
  // give 54.
  EXPECT_EQ(builder.SentLine(), "02 30 34 35 34 30 31 30 32 30 30 3F 32 03 ");
  EXPECT_THAT(memo.All(), ::testing::ElementsAre(builder.SentLine()));
  EXPECT_TRUE(messages.empty());
  builder.SendRequest(0x80, 3, 0);
  EXPECT_EQ(builder.SentLine().size(), 66u);
  builder.SendRequest(0x80, 1, 0);
  EXPECT_EQ(builder.SentLine().size(), 54u);  // nothing of the longer frame before it
}

TEST_F(RequestBuilderTest, EqualFramesAreLoggedOnce) {
  // Fifty identical sends leave a single memo line.
  for (int i = 0; i < 50; ++i) builder.SendRequest(0, 0, 0);
  EXPECT_EQ(memo.Count(), 1);

  builder.SendRequest(0, 8, 1);
  builder.SendRequest(0, 0, 0);
  ASSERT_EQ(memo.Count(), 3);
  EXPECT_EQ(memo.Strings(0), memo.Strings(2));
  EXPECT_NE(memo.Strings(1), memo.Strings(2));
}

TEST_F(RequestBuilderTest, ComparesWithWhatTheUserLeftInTheLastLine) {
  builder.SendRequest(0, 0, 0);
  memo.UserEdit(0, "typed by hand");
  // The comparison uses the last line as it now reads, so after a hand edit the same frame counts
  // as new and adds a second line.
  builder.SendRequest(0, 0, 0);
  EXPECT_EQ(memo.Count(), 2);
}

TEST_F(RequestBuilderTest, ReadsAddressAndParameterAtEachCall) {
  builder.SendRequest(0, 0, 0);
  state.driveAddress = 16;
  state.parameterNumber = 27;
  // Bytes 5 to 8 must then match those of the ChecksumWraps row, which uses the same address 16
  // and parameter 27, proving the new state was read.
  builder.SendRequest(0, 0, 0);
  const auto frame = builder.Frame();
  EXPECT_EQ(frame[5], 0x31);
  EXPECT_EQ(frame[6], 0x30);
  EXPECT_EQ(frame[7], 0x31);
  EXPECT_EQ(frame[8], 0x3B);
}

TEST_F(RequestBuilderTest, FrameArrivesOnTheDriveSideByteForByte) {
  testing::PtyPair pty;
  // OpenPort returns 1 on success, and the other end of the pseudo-terminal plays the drive.
  ASSERT_EQ(port.OpenPort(pty.path().c_str(), 38400), 1);
  builder.SendRequest(0x80, 1, 500);
  const Bytes expected{0x02, 0x30, 0x36, 0x35, 0x34, 0x30, 0x31, 0x30, 0x32,
                       0x38, 0x31, 0x30, 0x31, 0x3F, 0x34, 0x3D, 0x31, 0x03};
  EXPECT_EQ(pty.Receive(expected.size()), expected);
  builder.SendRequest(0, 0, 0);
  // The following idle poll arrives as its own 14 bytes.
  EXPECT_EQ(pty.Receive(14).size(), 14u);
}

}  // namespace
}  // namespace vfd
