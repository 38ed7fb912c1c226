#include "core/protocol/request_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "util/frames.h"

namespace vfd {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::RequestBytes;

TEST(RequestFrame, BuildsTheFrameByteForByte) {
  struct Row {
    const char* name;
    std::uint8_t address, parameter;
    std::int32_t kind, number;
    std::uint32_t value;
    const char* frame;
  } rows[] = {
      // clang-format off
      {"idle poll",        1,  2, 0,    0, 0,      "02 30 34 35 34 30 31 30 32 30 30 3F 32 03"},
      {"command on",       1,  2, 0,    8, 1,      "02 30 34 35 34 30 31 30 32 34 38 3F 3E 03"},
      {"command off",      1,  2, 0,    8, 0,      "02 30 34 35 34 30 31 30 32 30 38 3F 3A 03"},
      {"analog 1 = 500",   1,  2, 0x80, 1, 500,    "02 30 36 35 34 30 31 30 32 38 31 30 31 3F 34 3D 31 03"},
      {"analog 3 = 4096",  1,  2, 0x80, 3, 4096,   "02 30 38 35 34 30 31 30 32 38 33 30 30 30 30 31 30 30 30 38 32 03"},
      // Address 16, parameter 27, all-ones value: the checksum wraps past 255 to 0x04.
      {"checksum wraps",   16, 27, 0x80, 2, 0xFFFF, "02 30 36 35 34 31 30 31 3B 38 32 3F 3F 3F 3F 30 34 03"},
      {"negative 32 bits", 1,  2, 0x80, 3, static_cast<std::uint32_t>(-4096),
                                                 "02 30 38 35 34 30 31 30 32 38 33 3F 3F 3F 3F 3F 30 30 30 3C 3C 03"},
      // clang-format on
  };
  for (const Row& row : rows) {
    EXPECT_EQ(RequestBytes(row.address, row.parameter, row.kind, row.number, row.value),
              Hex(row.frame))
        << row.name;
  }
}

TEST(RequestFrame, FieldLimits) {
  const auto build = [](std::int32_t kind, std::int32_t number, std::uint32_t value) {
    return RequestBytes(1, 2, kind, number, value);
  };
  // Any nonzero value means on.
  EXPECT_EQ(build(0, 8, 2), build(0, 8, 1));
  EXPECT_EQ(build(0, 8, 0x80000000u), build(0, 8, 1));
  // Numbers above 63 keep their low six bits in the command byte.
  EXPECT_EQ(build(0, 64 + 8, 1), build(0, 8, 1));
  // Bits 16..31 of a 16-bit setpoint are dropped.
  EXPECT_EQ(build(0x80, 1, 65536 + 500), build(0x80, 1, 500));
  // Any nonzero kind is an analog setpoint.
  EXPECT_EQ(build(1, 1, 500), build(0x80, 1, 500));
  // Only analog number 3 itself carries 32 bits; 67 has the same low bits but is 16-bit.
  EXPECT_EQ(build(0x80, 67, 0).size(), 18u);
  for (int number : {1, 2, 4}) {
    const Bytes frame = build(0x80, number, 0);
    ASSERT_EQ(frame.size(), 18u) << number;
    EXPECT_EQ(frame[1], 0x30);
    EXPECT_EQ(frame[2], 0x36);
  }
}

}  // namespace
}  // namespace vfd
