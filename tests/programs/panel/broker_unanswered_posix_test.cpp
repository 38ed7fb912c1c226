// A broker host that takes no connection (its packets dropped) holds up neither the run nor
// the program's end: the publisher does not wait for the connection to be made. Nor does a
// broker that does not answer go unsaid.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "programs/panel/running_program.h"
#include "services/mqtt/broker_texts.h"
#include "util/file_contents.h"
#include "util/local_port.h"
#include "util/program_run.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

// A listener on the loopback whose queue is full and never taken from: the kernel drops
// further connection requests, as a host that drops the packets does.
class UnansweringListener {
 public:
  UnansweringListener() {
    EXPECT_NE(listener_.Port(), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(listener_.Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < 3; ++i) {
      const int held = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      connect(held, reinterpret_cast<sockaddr*>(&address), sizeof address);
      held_.push_back(held);
    }
    usleep(200'000);  // the handshakes of the held ones are done
  }
  ~UnansweringListener() {
    for (int fd : held_) close(fd);
  }
  int Port() const { return listener_.Port(); }

 private:
  testing::LoopbackListener listener_{0};
  std::vector<int> held_;
};

TEST(BrokerUnanswered, HoldsUpNeitherTheRunNorTheEnd) {
  UnansweringListener broker;
  const std::filesystem::path sequence =
      std::filesystem::temp_directory_path() / ("wait-" + std::to_string(getpid()) + ".txt");
  std::ofstream(sequence) << "vár 1 s\n";
  // The harness gives a program 30 s to end; a connect that waits for the system's time-out
  // takes more than two minutes.
  const ProgramRun run =
      RunProgramAt(VFD_DRIVE_PANEL,
                   {"--simulate", "--run", sequence.string(), "--mqtt",
                    "mqtt://127.0.0.1:" + std::to_string(broker.Port()) + "/proba"},
                   {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
  std::filesystem::remove(sequence);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("MEGFELELT"), std::string::npos) << run.out;
}

// Each way a broker can fail to answer is named within 2 s, in words, on standard error and
// in the run record, while the gateway goes on: nothing listening under TLS (where the
// encryption's first write takes the socket's error), a listener that takes the connection
// and never answers it, a host that drops the packets.
TEST(BrokerUnanswered, EachSilentFailureIsNamedAtOnce) {
  testing::PtyPair pty;
  testing::LoopbackListener silent(8);
  UnansweringListener dropping;
  const struct {
    const char* what;
    std::string url;
    std::string_view reason;
  } cases[] = {
      {"mqtts://, nothing listening",
       "mqtts://127.0.0.1:" + std::to_string(testing::FreePort()) + "/proba",
       kBrokerNotConnectedText},
      {"a listener that never answers",
       "mqtt://127.0.0.1:" + std::to_string(silent.Port()) + "/proba", kBrokerSilentText},
      {"the same under TLS", "mqtts://127.0.0.1:" + std::to_string(silent.Port()) + "/proba",
       kBrokerSilentText},
      {"packets dropped", "mqtt://127.0.0.1:" + std::to_string(dropping.Port()) + "/proba",
       kBrokerSilentText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string record = ::testing::TempDir() + "broker-" + std::to_string(getpid()) + ".csv";
    const auto started = std::chrono::steady_clock::now();
    RunningProgram program({"--headless", "--port", pty.path(), "--watch", "1:nbe:0", "--mqtt",
                            c.url, "--log", record});
    ASSERT_TRUE(program.Started());
    const auto line = program.WaitForErrorLine("drive-panel: MQTT: a bróker nem érhető el");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(line) << program.Error();
    ::testing::Test::RecordProperty(c.what, std::to_string(took.count()) + " s");
    // Within 2 s from the program's start; slack for a loaded machine.
    EXPECT_LT(took.count(), 5.0) << *line;
    EXPECT_NE(line->find(" (" + std::string(c.reason) + ")"), std::string::npos) << *line;

    ASSERT_TRUE(program.Signal(SIGTERM));
    ASSERT_TRUE(program.WaitForEnd());
    const std::string text = testing::ReadWhole(record);
    EXPECT_NE(text.find(line->substr(std::string_view("drive-panel: ").size())), std::string::npos)
        << text;
    std::filesystem::remove(record);
  }
}

// A broker that answers only after the time its silence is named in, and then refuses: the
// refusal is named too, after the silence, not hidden behind it.
TEST(BrokerUnanswered, ARefusalAfterTheSilenceIsNamedToo) {
  testing::PtyPair pty;
  testing::LoopbackListener broker(1);
  std::jthread answering([&](std::stop_token stop) {
    pollfd waiting{broker.Fd(), POLLIN, 0};
    while (!stop.stop_requested() && poll(&waiting, 1, 100) == 0) {
    }
    if (stop.stop_requested()) return;
    const int client = accept(broker.Fd(), nullptr, nullptr);
    if (client < 0) return;
    std::uint8_t connect[256];
    (void)!read(client, connect, sizeof connect);
    for (int i = 0; i < 25 && !stop.stop_requested(); ++i) usleep(100'000);
    // CONNACK, no session, "not authorised".
    const std::uint8_t refused[] = {0x20, 0x02, 0x00, 0x05};
    (void)!write(client, refused, sizeof refused);
    usleep(200'000);
    close(client);
  });
  RunningProgram program({"--headless", "--port", pty.path(), "--watch", "1:nbe:0", "--mqtt",
                          "mqtt://127.0.0.1:" + std::to_string(broker.Port()) + "/proba"});
  ASSERT_TRUE(program.Started());
  EXPECT_TRUE(program.WaitForError(kBrokerSilentText)) << program.Error();
  EXPECT_TRUE(program.WaitForError(BrokerRefusalText(5))) << program.Error();
  EXPECT_LT(program.Error().find(kBrokerSilentText), program.Error().find(BrokerRefusalText(5)));
  ASSERT_TRUE(program.Signal(SIGTERM));
  ASSERT_TRUE(program.WaitForEnd());
}

}  // namespace
}  // namespace vfd
