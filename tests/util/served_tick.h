#pragma once
// The simulated drive's side of one tick of the panel on a pseudo-terminal, so that a run goes
// the same every time: the drive serves until the tick's request is in, and its reply, if it
// sent one, waits on the panel's side for the next tick. POSIX only (the simulator's server).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "core/protocol/wire.h"
#include "programs/sim/server.h"
#include "util/pty_pair.h"

namespace vfd::testing {

// `fire` ticks the panel, whose tick counter stood at `tick` (the first tick, 0, opens the port
// and sends nothing). The reply the drive sent to this tick's request, if any.
template <typename Fire>
std::optional<sim::SentReply> ServeOneTick(sim::Server& server, PtyPair& pty, std::uint32_t tick,
                                           Fire fire) {
  using namespace std::chrono_literals;
  const std::size_t repliesBefore = server.Replies().size();
  fire();
  if (tick == 0) return std::nullopt;
  for (int round = 0; server.Requests().size() < tick && round < 100; ++round) {
    server.ServeOnce(50ms);
  }
  const auto replies = server.Replies();
  if (replies.size() == repliesBefore) return std::nullopt;
  EXPECT_TRUE(pty.WaitQueuedOnSlave(static_cast<int>(kReplyLength)));
  return replies.back();
}

}  // namespace vfd::testing
