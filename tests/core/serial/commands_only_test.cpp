// When a server that sends only telnet commands is given up: after long enough, and after
// enough of them, counted from its last data.

#include "core/serial/commands_only.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <vector>

namespace vfd::telnet {
namespace {

using namespace std::chrono_literals;

struct Intake {
  std::chrono::milliseconds at;  // from the connection's start
  std::size_t received;
  // How many of the received bytes were data; any nonzero count restarts both the time and the
  // byte count.
  std::size_t data;
  bool givenUp;
};

// Giving up needs both things at once: kCommandsOnlyTime since the last data or the start, and
// enough command bytes since then. Keep-alives pass the time but never the bytes, and the flood
// passes the bytes before the time.
TEST(CommandsOnly, GivesUpAfterTheTimeAndTheBytesFromTheLastData) {
  constexpr std::size_t kHalf = kCommandsOnlyBytes / 2;
  const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(kCommandsOnlyTime);
  struct Case {
    std::string_view name;
    std::vector<Intake> intakes;
  };
  const Case cases[] = {
      {"a flood, given up at its time",
       {{0ms, kHalf, 0, false},
        {100ms, kHalf, 0, false},
        {late - 1ms, kHalf, 0, false},
        {late, 1, 0, true}}},
      {"keep-alives long past the time",
       {{1s, 2, 0, false}, {late, 2, 0, false}, {3 * late, 2, 0, false}}},
      {"a burst beyond the bytes, then quiet", {{0ms, 4 * kHalf, 0, false}, {late, 2, 0, true}}},
      {"data puts the time back",
       {{0ms, 2 * kHalf, 0, false},
        {late - 1s, 20, 1, false},
        {late, 2 * kHalf, 0, false},
        {2 * late - 1s - 1ms, 1, 0, false},
        {2 * late - 1s, 1, 0, true}}},
      {"data puts the bytes back",
       {{0ms, 2 * kHalf, 0, false},
        {late - 1s, 20, 20, false},
        {late, kHalf, 0, false},
        {3 * late, 1, 0, false}}},
  };
  for (const Case& c : cases) {
    // A default time point serves as start, since only offsets from it matter.
    const CommandsOnly::TimePoint start{};
    CommandsOnly watch(start);
    // Each intake must give up only where the row says, so a given-up verdict cannot come early.
    for (const Intake& intake : c.intakes) {
      EXPECT_EQ(watch.Take(start + intake.at, intake.received, intake.data), intake.givenUp)
          << c.name << " at " << intake.at.count() << " ms";
    }
  }
}

}  // namespace
}  // namespace vfd::telnet
