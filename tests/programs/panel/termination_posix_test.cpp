// The real program asked to end by a signal: a window that started no drive sends no stop (the
// drive may be another controller's), only its idle polls until it ends, and exits with 0.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "programs/panel/running_program.h"
#include "programs/sim/request.h"
#include "programs/sim/request_parser.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;

class Termination : public ::testing::TestWithParam<int> {};

TEST_P(Termination, AWindowThatStartedNothingSendsNoStopAndExitsWithZero) {
  testing::PtyPair pty;
  RunningProgram program({"--port", pty.path()});
  ASSERT_TRUE(program.Started());

  // Read all along: the program purges the port as it ends, taking unread bytes with it.
  sim::RequestParser parser;
  std::vector<sim::Request> requests;
  const auto readLine = [&] {
    pollfd ready{pty.master(), POLLIN, 0};
    if (poll(&ready, 1, 20) <= 0) return;
    const auto bytes = pty.ReceiveAvailable();
    for (const sim::Request& r : parser.Feed(bytes)) requests.push_back(r);
  };
  // Polling: the loop runs, and with it the handler.
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (requests.size() < 2 && std::chrono::steady_clock::now() < deadline) readLine();
  ASSERT_GE(requests.size(), 2u) << program.Error();
  const std::size_t before = requests.size();

  ASSERT_TRUE(program.Signal(GetParam()));
  deadline = std::chrono::steady_clock::now() + 30s;
  while (program.Running() && std::chrono::steady_clock::now() < deadline) readLine();
  readLine();
  ASSERT_FALSE(program.Running()) << "still running";
  ASSERT_TRUE(WIFEXITED(program.Status())) << "ended by the signal itself";
  EXPECT_EQ(WEXITSTATUS(program.Status()), 0);

  EXPECT_GT(requests.size(), 0u);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_TRUE(requests[i].IsIdlePoll())
        << sim::DescribeRequest(requests[i]) << (i >= before ? ", after the signal" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                           return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
}  // namespace vfd
