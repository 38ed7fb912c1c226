/*
 * Checks that ByteToHex and HexLine turn each byte into two upper-case hex digits and a blank, the
 * last byte included, and that no bytes give an empty string.
 */
#include "core/protocol/hex_line.h"

#include <gtest/gtest.h>

#include <string>

#include "util/frames.h"

namespace vfd {
namespace {

TEST(HexLine, ByteToHexUsesUpperCaseDigitsAndABlank) {
  EXPECT_EQ(ByteToHex(0x00), "00 ");
  EXPECT_EQ(ByteToHex(0x3F), "3F ");
  EXPECT_EQ(ByteToHex(0xA5), "A5 ");
  EXPECT_EQ(ByteToHex(0xFF), "FF ");
  // Parsing the first two characters back must give each byte value from 0 to 255.
  for (int b = 0; b < 256; ++b) {
    const std::string hex = ByteToHex(static_cast<std::uint8_t>(b));
    EXPECT_EQ(std::stoi(hex.substr(0, 2), nullptr, 16), b);
  }
}

TEST(HexLine, ThreeCharactersPerByteTheLastBlankIncluded) {
  const char* kIdlePoll = "02 30 34 35 34 30 31 30 32 30 30 3F 32 03 ";
  EXPECT_EQ(HexLine(testing::Hex(kIdlePoll)), kIdlePoll);
  EXPECT_EQ(HexLine({}), "");
  EXPECT_EQ(HexLine(testing::Hex("FF 00 0A")), "FF 00 0A ");
}

}  // namespace
}  // namespace vfd
