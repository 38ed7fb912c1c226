// The stop on the way out, on the real program run as an operator's script runs it (--run,
// whose sequence starts the drive) and ended by a signal or by its port: the frames on the
// line, the time to the program's end, and what its run record says of the stop.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/panel/run_commands.h"
#include "programs/panel/running_program.h"
#include "programs/sim/request_parser.h"
#include "util/file_contents.h"
#include "util/pty_pair.h"
#include "util/served_line.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr unsigned kStartSwitch = 1;
// What a loaded machine may add to the bound of the stop, for the program's start of the
// stop and its own end.
constexpr auto kSlack = 1500ms;

// Starts the drive at address 1, then waits far longer than any test runs.
constexpr const char* kStartAndWait = "alapjel 25 Hz\nbe \"Start Kapcsoló\"\nvár 10 perc\n";

// A scratch folder with the sequence and the record, removed with the test.
class ExitStop : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/exit_stop_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    std::ofstream(Sequence()) << kStartAndWait;
  }
  void TearDown() override {
    // Whatever a test left there, a link it made included.
    std::filesystem::remove_all(folder_);
  }

  std::string Sequence() const { return folder_ + "/sequence.txt"; }
  std::string Record() const { return folder_ + "/run.csv"; }
  std::string RecordText() const { return testing::ReadWhole(Record()); }

  // Without a display, as a script on a server runs it.
  static std::unique_ptr<RunningProgram> Start(std::vector<std::string> arguments) {
    return std::make_unique<RunningProgram>(std::move(arguments), false);
  }

  // Waits until the program has ended, at most 30 s; how long that took from `since`.
  static Clock::duration WaitForEnd(RunningProgram& program, Clock::time_point since) {
    while (program.Running() && Clock::now() - since < 30s) std::this_thread::sleep_for(5ms);
    return Clock::now() - since;
  }

  std::string folder_;
};

// Commands other than the idle poll and the setpoint, from `from` on: number, on, address.
using Command = std::tuple<unsigned, bool, unsigned>;
std::vector<Command> Commands(const std::vector<sim::Request>& requests, std::size_t from = 0) {
  std::vector<Command> commands;
  for (std::size_t i = from; i < requests.size(); ++i) {
    const sim::Request& r = requests[i];
    if (!r.IsIdlePoll() && !r.IsAnalog()) commands.emplace_back(r.Number(), r.IsOn(), r.address);
  }
  return commands;
}

std::optional<std::size_t> Find(const std::vector<sim::Request>& requests, unsigned number,
                                bool on) {
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const sim::Request& r = requests[i];
    if (!r.IsIdlePoll() && !r.IsAnalog() && r.Number() == number && r.IsOn() == on) return i;
  }
  return std::nullopt;
}

// Until the drives have heard "Start Kapcsoló" on, at most 30 s.
bool WaitForStart(const testing::ServedLine& line) {
  const auto limit = Clock::now() + 30s;
  while (!Find(line.Requests(), kStartSwitch, true) && Clock::now() < limit) {
    std::this_thread::sleep_for(10ms);
  }
  return Find(line.Requests(), kStartSwitch, true).has_value();
}

const std::vector<Command> kStopOfDriveOne{
    {kStartSwitch, false, 1}, {kStopBox, true, 1}, {kStopBox, false, 1}};

// Sixteen watched drives of which three answer: the turns of the silent ones hold nothing up.
TEST_F(ExitStop, WithSixteenWatchedAndThreeAnsweringItEndsWithinTheBound) {
  testing::ServedLine line({{.address = 1}, {.address = 2}, {.address = 3}});
  std::string watch;
  for (int address = 1; address <= 16; ++address) {
    watch += (address > 1 ? ";" : "") + std::to_string(address) + ":0,2";
  }

  const auto program =
      Start({"--port", line.Path(), "--run", Sequence(), "--watch", watch, "--log", Record()});
  ASSERT_TRUE(program->Started());
  ASSERT_TRUE(WaitForStart(line)) << program->Error();
  std::this_thread::sleep_for(500ms);  // running, its watched values coming in

  const auto signalled = Clock::now();
  ASSERT_TRUE(program->Signal(SIGTERM));
  const auto took = WaitForEnd(*program, signalled);
  ASSERT_FALSE(program->Running());
  EXPECT_LT(took, kExitStopLimit + kSlack)
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";

  const std::vector<sim::Request> requests = line.Requests();
  EXPECT_EQ(Commands(requests, *Find(requests, kStartSwitch, true) + 1), kStopOfDriveOne);
  EXPECT_NE(RecordText().find(kExitStopSentText), std::string::npos) << RecordText();
}

// A device server's latency, a drive that never answers: the way out waits for the line, not
// for replies that would come back over the network.
TEST_F(ExitStop, WithALongLatencyAndASilentDriveItEndsWithinTheBound) {
  testing::PtyPair pty;
  const auto program = Start({"--port", pty.path(), "--latency", "2000", "--run", Sequence()});
  ASSERT_TRUE(program->Started());
  sim::RequestParser parser;
  std::vector<sim::Request> requests;
  const auto read = [&] {
    pollfd ready{pty.master(), POLLIN, 0};
    if (poll(&ready, 1, 10) <= 0) return;
    for (const sim::Request& r : parser.Feed(pty.ReceiveAvailable())) requests.push_back(r);
  };
  const auto started = Clock::now() + 60s;
  while (!Find(requests, kStartSwitch, true) && Clock::now() < started) read();
  ASSERT_TRUE(Find(requests, kStartSwitch, true)) << program->Error();

  const auto signalled = Clock::now();
  ASSERT_TRUE(program->Signal(SIGTERM));
  while (program->Running() && Clock::now() - signalled < 30s) read();
  const auto took = Clock::now() - signalled;
  read();
  ASSERT_FALSE(program->Running());
  EXPECT_LT(took, kExitStopLimit + kSlack)
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  EXPECT_EQ(Commands(requests, *Find(requests, kStartSwitch, true) + 1), kStopOfDriveOne);
}

// The adapter pulled out under a running sequence: the stop is tried until the bound, and the
// record says that it did not go out.
TEST_F(ExitStop, ALostPortsRecordSaysTheStopDidNotGoOut) {
  testing::ServedLine line({sim::DriveConfig{}});
  // By a link, as by a /dev/serial/by-id name: a pseudo-terminal's own name may be given to
  // another's soon after, which would take the stop for this one.
  const std::string adapter = folder_ + "/usb-adapter-if00";
  ASSERT_EQ(symlink(line.Path().c_str(), adapter.c_str()), 0);
  const auto program = Start({"--port", adapter, "--run", Sequence(), "--log", Record()});
  ASSERT_TRUE(program->Started());
  ASSERT_TRUE(WaitForStart(line)) << program->Error();

  const auto pulled = Clock::now();
  std::remove(adapter.c_str());
  line.PullOut();
  const auto took = WaitForEnd(*program, pulled);
  ASSERT_FALSE(program->Running());
  ASSERT_TRUE(WIFEXITED(program->Status()));
  EXPECT_EQ(WEXITSTATUS(program->Status()), 1) << "aborted";
  EXPECT_LT(took, kExitStopLimit + kSlack)
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  const std::string record = RecordText();
  EXPECT_NE(record.find(kExitStopPortLostText), std::string::npos) << record;
  EXPECT_EQ(record.find(kExitStopSentText), std::string::npos) << record;
}

// A port that never opened takes nothing: there is nothing to wait for, in the window (whose
// message about the port is still up) or without it.
class NeverOpened : public ::testing::TestWithParam<bool> {};

TEST_P(NeverOpened, ASignalEndsTheProgramAtOnce) {
  std::vector<std::string> arguments{"--port", "/nonexistent/ttyUSB7"};
  const bool headless = GetParam();
  if (headless) arguments.insert(arguments.end(), {"--headless", "--watch", "2:0"});
  RunningProgram program(arguments, !headless);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitForError("/nonexistent/ttyUSB7")) << program.Error();
  std::this_thread::sleep_for(300ms);  // its ticks going on meanwhile

  const auto signalled = Clock::now();
  ASSERT_TRUE(program.Signal(SIGTERM));
  while (program.Running() && Clock::now() - signalled < 30s) std::this_thread::sleep_for(5ms);
  const auto took = Clock::now() - signalled;
  ASSERT_FALSE(program.Running());
  ASSERT_TRUE(WIFEXITED(program.Status()));
  EXPECT_EQ(WEXITSTATUS(program.Status()), 0);
  // The bound is slack for a loaded machine; the stop's limit is far above it.
  EXPECT_LT(took, kExitStopLimit / 2)
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

INSTANTIATE_TEST_SUITE_P(WindowAndHeadless, NeverOpened, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& headless) {
                           return headless.param ? "Headless" : "Window";
                         });

}  // namespace
}  // namespace vfd
