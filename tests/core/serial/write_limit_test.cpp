// The time a write may hold the window: the line's time for every byte it has to send at the
// port's speed (10 bits a byte), rounded up, plus the margin.

#include "core/serial/write_limit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace vfd {
namespace {

using std::chrono::milliseconds;

struct LimitCase {
  std::int64_t bytes;
  int baud;
  milliseconds line;  // the time on the line, without the margin
};

TEST(WriteLimit, LineTimeRoundedUpPlusMargin) {
  const LimitCase cases[] = {
      {0, 38400, milliseconds(0)},             // nothing to send
      {14, 38400, milliseconds(4)},            // an idle poll: 3.65 ms
      {1024 + 22, 38400, milliseconds(273)},   // a full queue and the longest frame
      {4096, 9600, milliseconds(4267)},        // 4266.7 ms
      {3840, 38400, milliseconds(1000)},       // exactly a second
      {200000, 50, milliseconds(40'000'000)},  // no overflow on the way
      {14, 0, milliseconds(0)},                // a speed the link does not know
      {-5, 38400, milliseconds(0)},            // a queue the driver could not count
  };
  for (const LimitCase& c : cases) {
    EXPECT_EQ(WriteLimit(c.bytes, c.baud), c.line + kWriteMargin)
        << c.bytes << " bytes at " << c.baud << " baud";
  }
}

}  // namespace
}  // namespace vfd
