// A broker host that takes no connection (its packets dropped) holds up neither the run nor
// the program's end: the publisher does not wait for the connection to be made.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "util/local_port.h"
#include "util/program_run.h"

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

}  // namespace
}  // namespace vfd
