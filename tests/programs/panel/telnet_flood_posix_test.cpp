// The real program against a device server that negotiates properly and then floods the
// connection with telnet commands: the window goes on ticking, its memory stays where it was,
// SIGTERM ends it in time; and a server that sends nothing but commands is closed as a lost
// port and opened again.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "core/serial/commands_only.h"
#include "programs/panel/running_program.h"
#include "util/flooding_server.h"
#include "util/resident_size.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;
using testing::Flood;
using testing::FloodingServer;
using Seen = FloodingServer::Seen;
using Clock = std::chrono::steady_clock;

// How long the flood is watched: within the time a server may send only commands before the
// port closes it, so that the ticks go on on one connection all along.
constexpr auto kFloodWatched = 6s;
static_assert(kFloodWatched < telnet::kCommandsOnlyTime);
// The ticks' interval is 100 ms; a tick held by the flood would leave a gap of seconds. A
// loaded test machine stretches some ticks: the bound is generous.
constexpr auto kLongestGap = 500ms;
constexpr long kGrowthLimitKiB = 20 * 1024;
// SIGTERM ends the program within 3 s; the slack is for the loaded machine.
constexpr auto kExitLimit = 5s;

long ResidentOf(const RunningProgram& program) {
  return ResidentKiB("/proc/" + std::to_string(program.Pid()) + "/status");
}

class TelnetFlood : public ::testing::TestWithParam<testing::NamedFlood> {};

TEST_P(TelnetFlood, TicksGoOnMemoryStaysAndSigtermEndsIt) {
  FloodingServer server;
  RunningProgram program({"--port", server.PortName()});
  ASSERT_TRUE(program.Started());
  const Seen polling = server.WaitUntil([](const Seen& s) { return s.frames.size() >= 3; }, 30s);
  ASSERT_GE(polling.frames.size(), 3u) << program.Error();
  const long residentBefore = ResidentOf(program);

  server.Start(GetParam().flood);
  ASSERT_GT(server.WaitUntil([](const Seen& s) { return s.flooded > 0; }, 30s).flooded, 0u);
  const Clock::time_point start = Clock::now();
  const Seen flooded = server.WaitUntil(
      [&](const Seen& s) {
        return !s.frames.empty() && s.frames.back().at - start >= kFloodWatched;
      },
      30s);
  const long residentAfter = ResidentOf(program);

  Clock::duration longest{0};
  Clock::time_point last = start;
  int ticks = 0;
  for (const FloodingServer::Frame& frame : flooded.frames) {
    if (frame.at < start) continue;
    EXPECT_EQ(frame.connection, 1)
        << "the connection was closed within " << kFloodWatched.count() << " s";
    longest = std::max(longest, frame.at - last);
    last = frame.at;
    ++ticks;
  }
  const auto longestMs = std::chrono::duration_cast<std::chrono::milliseconds>(longest);
  EXPECT_LT(longest, kLongestGap) << longestMs.count() << " ms";
  // 60 ticks in the time; a tick a flood holds for seconds leaves far fewer.
  EXPECT_GE(ticks, 30);
  EXPECT_LT(residentAfter - residentBefore, kGrowthLimitKiB)
      << residentBefore << " KiB before, " << residentAfter << " KiB after";
  std::cout << GetParam().name << ": " << ticks << " ticks in " << kFloodWatched.count()
            << " s of flood (" << flooded.flooded / 1024 << " KiB taken), longest gap "
            << longestMs.count() << " ms, resident " << residentBefore << " -> " << residentAfter
            << " KiB\n";

  const Clock::time_point signalled = Clock::now();
  ASSERT_TRUE(program.Signal(SIGTERM));
  while (program.Running() && Clock::now() - signalled < 30s) std::this_thread::sleep_for(5ms);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled);
  ASSERT_FALSE(program.Running()) << "still running";
  EXPECT_LT(took, kExitLimit) << took.count() << " ms";
  std::cout << GetParam().name << ": SIGTERM to the end " << took.count() << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Floods, TelnetFlood, ::testing::ValuesIn(testing::kFloods),
                         [](const auto& flood) { return std::string(flood.param.name); });

// A server that sends nothing but commands for long is no device server: the port closes the
// connection, is lost, and the panel opens it again a second later; the memory stays over the
// flood of both connections.
TEST(TelnetFloodClose, ACommandsOnlyServerIsClosedAndOpenedAgain) {
  FloodingServer server;
  server.Start(Flood::kDoWill);
  RunningProgram program({"--port", server.PortName()});
  ASSERT_TRUE(program.Started());
  const Seen first = server.WaitUntil([](const Seen& s) { return s.negotiated >= 1; }, 30s);
  ASSERT_GE(first.negotiated, 1) << program.Error();
  const Clock::time_point negotiated = Clock::now();
  const long residentBefore = ResidentOf(program);
  const Seen again = server.WaitUntil(
      [](const Seen& s) {
        return s.negotiated >= 2 &&
               std::ranges::any_of(s.frames, [](const auto& f) { return f.connection == 2; });
      },
      60s);
  const long residentAfter = ResidentOf(program);
  ASSERT_GE(again.closed.size(), 1u) << program.Error();
  ASSERT_GE(again.negotiated, 2) << program.Error();
  // Not closed before its time: a flood of some seconds is not yet a dead server. The time is
  // the port's from its open, a little before the negotiation's end.
  const auto closedAfter = again.closed[0] - negotiated;
  EXPECT_GE(closedAfter, telnet::kCommandsOnlyTime - 1s);
  EXPECT_LT(residentAfter - residentBefore, kGrowthLimitKiB)
      << residentBefore << " KiB before, " << residentAfter << " KiB after";
  std::cout << "closed "
            << std::chrono::duration_cast<std::chrono::milliseconds>(closedAfter).count()
            << " ms after the negotiation, resident " << residentBefore << " -> " << residentAfter
            << " KiB\n";
}

}  // namespace
}  // namespace vfd
