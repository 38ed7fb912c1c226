// The unattended gateway as a service starts it: no display at all, two simulated drives on a
// pseudo-terminal, a watch file and Debian's mosquitto. It publishes the watched values, says
// in a few lines what happened to the broker (none per tick), asks nothing of a drive it was
// not told to watch and commands none, and a SIGTERM ends it with 0 and "offline" on the
// status topic.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/panel/run_commands.h"
#include "programs/panel/program_run.h"
#include "programs/panel/running_program.h"
#include "programs/sim/drive_line.h"
#include "programs/sim/request.h"
#include "programs/sim/server.h"
#include "util/broker_subscriber.h"
#include "util/file_contents.h"
#include "util/message_broker.h"
#include "util/served_line.h"
#include "util/temporary_file.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;

std::string StateOf(const std::string& payload) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(payload))
      .object()["state"]
      .toString()
      .toStdString();
}

TEST(Headless, PublishesWithoutADisplayAndEndsCleanlyOnSigterm) {
  testing::MessageBroker broker;
  if (!broker.Missing().empty()) GTEST_SKIP() << broker.Missing();
  auto line = sim::DriveLine::NewPseudoTerminal();
  ASSERT_TRUE(line) << line.Reason();
  sim::Server server(line->fd(), sim::DriveConfig{.address = 1, .type = DriveType::kNbe});
  server.AddDrive({.address = 2, .type = DriveType::kRza});
  std::jthread serving([&](std::stop_token stop) { server.Run(stop); });

  char name[] = "/tmp/headless_watch_XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string watchFile = name;
  std::ofstream(watchFile) << "# the second drive's state and frequency\n2:rza:0,2\n";

  const std::string prefix = "gateway" + std::to_string(getpid());
  testing::BrokerSubscriber subscriber(broker.Port(), prefix);
  ASSERT_TRUE(subscriber.WaitSubscribed(10s));

  RunningProgram program(
      {"--headless", "--port", line->path(), "--watch", watchFile, "--mqtt", broker.Url(prefix)},
      false);
  ASSERT_TRUE(program.Started());
  const std::set<std::string> topics{prefix + "/2/0", prefix + "/2/2"};
  const bool published = subscriber.WaitFor(
      [&](const std::vector<testing::ReceivedMessage>& messages) {
        std::set<std::string> seen;
        for (const auto& m : messages) {
          if (topics.contains(m.topic)) seen.insert(m.topic);
        }
        return seen == topics;
      },
      30s);
  EXPECT_TRUE(published) << program.Error();
  EXPECT_TRUE(program.WaitForError("MQTT: a bróker elérhető")) << program.Error();

  // Some ticks more, each of which a per-tick line would show.
  const auto ticking = std::chrono::steady_clock::now() + 30s;
  while (server.Requests().size() < 30 && std::chrono::steady_clock::now() < ticking) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_GE(server.Requests().size(), 30u);

  ASSERT_TRUE(program.Signal(SIGTERM));
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (program.Running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_FALSE(program.Running()) << "still running";
  ASSERT_TRUE(WIFEXITED(program.Status())) << "ended by the signal itself";
  EXPECT_EQ(WEXITSTATUS(program.Status()), 0) << program.Error();
  EXPECT_TRUE(subscriber.WaitFor(
      [&](const std::vector<testing::ReceivedMessage>& messages) {
        return !messages.empty() && messages.back().topic == prefix + "/status" &&
               StateOf(messages.back().payload) == "offline";
      },
      10s))
      << "the end says offline";

  // A line per event, not per tick.
  program.WaitForError("\n\n");  // reads what is left: the program has ended
  const auto lines = std::count(program.Error().begin(), program.Error().end(), '\n');
  EXPECT_LE(lines, 5) << program.Error();
  // Nothing but the watched drive's idle polls, up to the end.
  for (const sim::Request& r : server.Requests()) {
    EXPECT_TRUE(r.IsIdlePoll() && r.address == 2) << sim::DescribeRequest(r);
  }
  std::remove(watchFile.c_str());
}

using testing::TemporaryFile;

// `2>&1 | head -1`: the journal's reader leaves after the first line. The lines after it are
// lost, never the gateway: it polls on, the record says the journal lost lines, and a SIGTERM
// ends it in order.
TEST(Headless, PollsOnWhenItsJournalsReaderLeavesAndEndsInOrderOnSigterm) {
  auto line = sim::DriveLine::NewPseudoTerminal();
  ASSERT_TRUE(line) << line.Reason();
  // Silent for a while after its first requests, then back: two lines in the journal.
  sim::ServerOptions options;
  options.faults.silentAfter = 10;
  options.faults.silentFor = 30;
  sim::Server server(line->fd(), sim::DriveConfig{}, std::move(options));
  std::jthread serving([&](std::stop_token stop) { server.Run(stop); });
  const TemporaryFile recordFile("");
  const std::string& record = recordFile.Path();
  const auto recordText = [&] { return testing::ReadWhole(record); };

  RunningProgram program(
      {"--headless", "--port", line->path(), "--watch", "1:nbe:0,2", "--log", record});
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitForErrorLine("drive-panel: a hajtás nem válaszol")) << program.Error();
  program.CloseError();

  // The second line went nowhere, and the polls go on after it.
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  std::size_t backAt = 0;
  while (std::chrono::steady_clock::now() < deadline &&
         (backAt == 0 || server.Requests().size() < backAt + 20)) {
    if (backAt == 0 && recordText().find("a hajtás újra válaszol") != std::string::npos) {
      backAt = server.Requests().size();
    }
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_NE(backAt, 0u) << "the drive never answered again";
  ASSERT_GE(server.Requests().size(), backAt + 20) << "the polls stopped";

  ASSERT_TRUE(program.Signal(SIGTERM));
  ASSERT_TRUE(program.WaitForEnd()) << "still running";
  ASSERT_TRUE(WIFEXITED(program.Status())) << "ended by signal " << WTERMSIG(program.Status());
  EXPECT_EQ(WEXITSTATUS(program.Status()), 0);
  const std::string text = recordText();
  const std::string_view note = "a szabványos hibakimenet sorai elvesznek: senki sem olvassa";
  EXPECT_NE(text.find(note), std::string::npos) << text;
  EXPECT_EQ(text.find(note), text.rfind(note)) << "once";
  EXPECT_TRUE(text.ends_with(";\"a napló vége\";;;;;;;\r\n"));
}

// Ends the program with a signal; false when it was still running after `limit`.
bool Terminate(RunningProgram& program, std::chrono::milliseconds limit,
               std::chrono::milliseconds* took = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  if (!program.Signal(SIGTERM)) return false;
  while (program.Running() && std::chrono::steady_clock::now() - start < limit + 30s) {
    std::this_thread::sleep_for(5ms);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  if (took != nullptr) *took = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed);
  return !program.Running() && elapsed < limit;
}

// A PLC may run the drive at address 1 while the gateway watches another: a restart of the
// service must not pulse anything there, nor ask it anything.
TEST(Headless, AsksOnlyWhatItWatchesAndCommandsNothingOnItsWayOut) {
  testing::ServedLine line({{.address = 1}, {.address = 3, .type = DriveType::kRza}});
  const TemporaryFile log("");

  RunningProgram program(
      {"--headless", "--port", line.Path(), "--watch", "3:rza:0,2", "--log", log.Path()}, false);
  ASSERT_TRUE(program.Started());
  const auto polling = std::chrono::steady_clock::now() + 30s;
  while (line.Requests().size() < 20 && std::chrono::steady_clock::now() < polling) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_GE(line.Requests().size(), 20u) << program.Error();
  // With no display and no platform named, it runs on no platform plugin at all.
  const std::string maps = testing::ReadWhole("/proc/" + std::to_string(program.Pid()) + "/maps");
  ASSERT_FALSE(maps.empty());
  EXPECT_EQ(maps.find("/platforms/"), std::string::npos) << "a platform plugin is loaded";

  // No stop to wait for: it ends at once (the bound is slack for a loaded machine).
  std::chrono::milliseconds took{};
  EXPECT_TRUE(Terminate(program, 2s, &took)) << took.count() << " ms";
  ASSERT_FALSE(program.Running());
  ASSERT_TRUE(WIFEXITED(program.Status()));
  EXPECT_EQ(WEXITSTATUS(program.Status()), 0) << program.Error();

  std::set<unsigned> parameters;
  for (const sim::Request& r : line.Requests()) {
    EXPECT_TRUE(r.IsIdlePoll()) << sim::DescribeRequest(r);
    EXPECT_EQ(r.address, 3) << sim::DescribeRequest(r);
    parameters.insert(r.parameter);
  }
  EXPECT_EQ(parameters, (std::set<unsigned>{0, 2}));
  const std::string text = testing::ReadWhole(log.Path());
  EXPECT_NE(text.find(kExitNoStopText), std::string::npos) << text;
  EXPECT_TRUE(program.WaitForError(kExitNoStopText)) << "in the journal too: " << program.Error();
}

// Without a value to watch the gateway would have nothing to ask: a bad argument, as a service
// manager tells it.
TEST(Headless, WithNothingToWatchDoesNotStart) {
  const TemporaryFile empty("# nothing yet\n");
  const std::vector<std::string_view> noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--headless", "--port", "/dev/null"},
        {"--headless", "--port", "/dev/null", "--watch"},
        {"--headless", "--port", "/dev/null", "--watch", empty.Path()}}) {
    const ProgramRun run = RunProgram(arguments, noDisplay, {"LANG=C", "LC_ALL=C"});
    EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(arguments) << run.err;
    EXPECT_NE(run.err.find("--headless needs --watch"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace vfd
