#include "programs/sim/reply_frame.h"

#include <gtest/gtest.h>

#include "util/frames.h"

namespace vfd::sim {
namespace {

using vfd::testing::Hex;

TEST(ReplyFrame, BuildsTheFrameByteForByte) {
  struct Row {
    std::uint8_t address, parameter;
    std::uint16_t value;
    const char* frame;
  } rows[] = {
      // Sum of the 13 bytes before the checksum: 0x269, so 0x69 goes out as 0x36 0x39.
      {1, 2, 500, "02 30 35 37 34 30 31 30 32 30 31 3F 34 36 39 03"},
      // The highest address, parameter and value: the sum 0x29B gives checksum 0x9B.
      {16, 27, 0xFFFF, "02 30 35 37 34 31 30 31 3B 3F 3F 3F 3F 39 3B 03"},
  };
  for (const Row& row : rows) {
    const ReplyFrame frame = BuildReply(row.address, row.parameter, row.value);
    EXPECT_EQ(vfd::testing::Bytes(frame.begin(), frame.end()), Hex(row.frame)) << row.frame;
  }
}

}  // namespace
}  // namespace vfd::sim
