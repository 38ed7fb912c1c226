// The real program, headless, on a device server that holds every reconnect (silent,
// half-negotiating, never accepting): SIGTERM ends it within 3 s, as no try holds its loop.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/panel/run_commands.h"
#include "programs/panel/running_program.h"
#include "services/record/record_texts.h"
#include "util/misbehaving_server.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;
using testing::MisbehavingServer;

struct WayRow {
  MisbehavingServer::Way way;
  const char* name;
};

class HeldReconnect : public ::testing::TestWithParam<WayRow> {};

TEST_P(HeldReconnect, SigtermEndsItWithinThreeSeconds) {
  MisbehavingServer server(GetParam().way);
  RunningProgram program({"--headless", "--port", server.PortName(), "--watch", "1:nbe:0"});
  ASSERT_TRUE(program.Started());
  // Open, then lost: each try from then on runs into the server.
  const auto opening = std::chrono::steady_clock::now();
  while (!server.Polled() && std::chrono::steady_clock::now() - opening < 30s) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(server.Polled()) << program.Error();
  server.Misbehave();
  ASSERT_TRUE(program.WaitForError(kPortLostText)) << program.Error();
  // Within a try: the first starts a second after the loss, and takes the connect limit.
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(program.Running()) << program.Error();

  const auto signalled = std::chrono::steady_clock::now();
  ASSERT_TRUE(program.Signal(SIGTERM));
  while (program.Running() && std::chrono::steady_clock::now() - signalled < 30s) {
    std::this_thread::sleep_for(10ms);
  }
  const auto took = std::chrono::steady_clock::now() - signalled;
  std::printf(
      "SIGTERM to the end: %lld ms\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  ASSERT_FALSE(program.Running());
  EXPECT_TRUE(WIFEXITED(program.Status())) << program.Error();
  // The exit's own bound for a stop that cannot go out on a lost port (kExitStopLimit), with
  // room for a loaded machine; a try that held the loop added up to a second to it.
  EXPECT_LT(took, kExitStopLimit + 500ms) << program.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HeldReconnect,
    ::testing::Values(WayRow{MisbehavingServer::Way::kSilent, "Silent"},
                      WayRow{MisbehavingServer::Way::kHalfNegotiating, "HalfNegotiating"},
                      WayRow{MisbehavingServer::Way::kNeverAccepting, "NeverAccepting"}),
    [](const ::testing::TestParamInfo<WayRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vfd
