#include "programs/sim/server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "core/protocol/nibble.h"
#include "core/serial/line.h"
#include "frames.h"
#include "programs/sim/drive_line.h"
#include "util/pty_pair.h"

namespace vfd::sim {
namespace {

using namespace std::chrono_literals;
using testing::Analog;
using testing::Bytes;
using testing::Digital;
using testing::Idle;

// The panel's end of the cable: the slave side of a pseudo-terminal, in raw mode.
class PanelEnd {
 public:
  explicit PanelEnd(const std::string& path, bool raw = true)
      : fd_(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
    EXPECT_GE(fd_, 0) << path;
    termios t{};
    if (raw && tcgetattr(fd_, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(fd_, TCSANOW, &t);
    }
  }
  ~PanelEnd() { Close(); }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  int fd() const { return fd_; }

  void Send(const Bytes& bytes) {
    ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Waits for `count` bytes, at most two seconds.
  Bytes Receive(std::size_t count) {
    Bytes out;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      std::uint8_t chunk[256];
      const ssize_t n = read(fd_, chunk, std::min(sizeof chunk, count - out.size()));
      if (n > 0) out.insert(out.end(), chunk, chunk + n);
    }
    return out;
  }
  Bytes ReceiveAvailable() {
    Bytes out;
    std::uint8_t chunk[256];
    for (ssize_t n; (n = read(fd_, chunk, sizeof chunk)) > 0;)
      out.insert(out.end(), chunk, chunk + n);
    return out;
  }

 private:
  int fd_;
};

Bytes AsBytes(const ReplyFrame& f) {
  return {f.begin(), f.end()};
}

// Serves in the test's own thread until the server has taken in `count` requests in all.
void ServeUntil(Server& server, std::size_t count) {
  for (int round = 0; round < 200 && server.Requests().size() < count; ++round) {
    server.ServeOnce(10ms);
  }
  ASSERT_EQ(server.Requests().size(), count);
}

TEST(Server, AnswersThePanelOverAPseudoTerminal) {
  vfd::testing::PtyPair pty;
  Server server(pty.master(), {.address = 1, .type = DriveType::kRza});
  PanelEnd panel(pty.path());
  std::jthread serving([&](std::stop_token stop) { server.Run(stop); });

  panel.Send(Analog(1, 500, 1, 4));
  EXPECT_EQ(panel.Receive(16), AsBytes(BuildReply(1, 4, 500)));
  panel.Send(Digital(1, true, 1, 0));  // start switch, asking for the state word
  EXPECT_EQ(panel.Receive(16), AsBytes(BuildReply(1, 0, 0x80)));
  panel.Send(Idle(2, 1));  // another drive's
  panel.Send(Idle(1, 1));
  EXPECT_EQ(panel.Receive(16), AsBytes(BuildReply(1, 1, 0x83)));
  serving.request_stop();
  serving.join();
  EXPECT_TRUE(panel.ReceiveAvailable().empty());

  const std::vector<Request> expected{
      {1, 4, 0x81, 500, 16}, {1, 0, 0x41, 0, 0}, {2, 1, 0, 0, 0}, {1, 1, 0, 0, 0}};
  EXPECT_EQ(server.Requests(), expected);
  EXPECT_TRUE(server.WithModel([](DriveModel& drive) { return drive.IsRunning(); }));
}

TEST(Server, FaultsLeaveEveryWrittenByteAccountedFor) {
  vfd::testing::PtyPair pty;
  ServerOptions options;
  options.faults = {.dropPercent = 20,
                    .wrongAddress = true,
                    .splitPause = 1ms,
                    .noiseBytes = 3,
                    .sharePercent = 25,
                    .seed = 7};
  std::vector<std::string> lines;
  options.exchangeLog = [&](const std::string& line) { lines.push_back(line); };
  Server server(pty.master(), {.address = 3}, options);
  PanelEnd panel(pty.path());

  constexpr std::size_t kRequests = 100;
  for (std::size_t i = 0; i < kRequests; ++i) {
    panel.Send(Idle(3, static_cast<std::uint8_t>(i % 28)));
    ServeUntil(server, i + 1);
  }
  const Bytes received = panel.ReceiveAvailable();
  const std::vector<SentReply> replies = server.Replies();
  EXPECT_EQ(lines.size(), kRequests);

  // The line carries exactly the replies the server reports, each behind its noise.
  std::size_t at = 0;
  int wrong = 0, split = 0, noisy = 0, clean = 0;
  for (const SentReply& reply : replies) {
    ASSERT_LE(at + reply.noiseBytes + kReplyLength, received.size());
    const auto noiseEnd = received.begin() + static_cast<long>(at + reply.noiseBytes);
    EXPECT_EQ(std::count(received.begin() + static_cast<long>(at), noiseEnd, kStx), 0);
    EXPECT_EQ(Bytes(noiseEnd, noiseEnd + kReplyLength), AsBytes(reply.frame));
    at += reply.noiseBytes + kReplyLength;

    EXPECT_EQ(reply.frame, BuildReply(reply.wrongAddress ? 4 : 3, reply.request.parameter,
                                      testing::ReplyValue(reply.frame)));
    wrong += reply.wrongAddress;
    split += !reply.cuts.empty();
    noisy += reply.noiseBytes != 0;
    clean += !reply.wrongAddress && reply.cuts.empty() && reply.noiseBytes == 0;
  }
  EXPECT_EQ(at, received.size());

  // With this seed every kind of fault happens, and most replies still go out.
  EXPECT_GT(replies.size(), kRequests / 2);
  EXPECT_LT(replies.size(), kRequests);
  EXPECT_GT(wrong, 0);
  EXPECT_GT(split, 0);
  EXPECT_GT(noisy, 0);
  EXPECT_GT(clean, 0);
}

// At 1200 baud a byte takes 8.3 ms: slow enough that the test's own steps fit between them.
ServerOptions Paced(bool halfDuplex) {
  ServerOptions options;
  options.pacing = {.baud = 1200, .turnaround = 0ms, .halfDuplex = halfDuplex};
  return options;
}

TEST(Server, PacedLineTakesEachByteItsTime) {
  vfd::testing::PtyPair pty;
  Server server(pty.master(), {}, Paced(false));
  PanelEnd panel(pty.path());
  std::jthread serving([&](std::stop_token stop) { server.Run(stop); });

  const auto start = std::chrono::steady_clock::now();
  panel.Send(Idle());
  Bytes reply;
  int reads = 0;
  while (reply.size() < kReplyLength) {
    const Bytes piece = panel.Receive(1);
    ASSERT_FALSE(piece.empty()) << "the reply stopped after " << reply.size() << " bytes";
    const Bytes rest = panel.ReceiveAvailable();
    reply.insert(reply.end(), piece.begin(), piece.end());
    reply.insert(reply.end(), rest.begin(), rest.end());
    ++reads;
  }
  // The line cannot carry the request and the reply faster than this.
  EXPECT_GE(std::chrono::steady_clock::now() - start, WireTime(14 + kReplyLength, 1200));
  EXPECT_EQ(reply, AsBytes(BuildReply(1, 2, 0)));
  EXPECT_GT(reads, 1) << "the reply came in one piece";
}

// A request that starts while the drive answers meets the reply on the wires: on a two-wire
// line it is lost, on a four-wire line it is answered in its turn.
TEST(Server, RequestWhileTheDriveAnswersIsLostOnlyOnAHalfDuplexLine) {
  for (const bool halfDuplex : {true, false}) {
    SCOPED_TRACE(halfDuplex ? "half duplex" : "full duplex");
    vfd::testing::PtyPair pty;
    Server server(pty.master(), {}, Paced(halfDuplex));
    PanelEnd panel(pty.path());
    std::jthread serving([&](std::stop_token stop) { server.Run(stop); });

    panel.Send(Analog(1, 100, 1, 4));
    Bytes first = panel.Receive(1);
    panel.Send(Analog(1, 200, 1, 4));  // on top of the reply under way
    const Bytes rest = panel.Receive(kReplyLength - 1);
    first.insert(first.end(), rest.begin(), rest.end());
    EXPECT_EQ(first, AsBytes(BuildReply(1, 4, 100)));
    if (halfDuplex) {
      panel.Send(Analog(1, 300, 1, 4));
      EXPECT_EQ(panel.Receive(kReplyLength), AsBytes(BuildReply(1, 4, 300)));
    } else {
      EXPECT_EQ(panel.Receive(kReplyLength), AsBytes(BuildReply(1, 4, 200)));
    }
    serving.request_stop();
    serving.join();
    EXPECT_EQ(server.Collisions(), halfDuplex ? 1u : 0u);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.RepliesSent(), 2u);
  }
}

TEST(Server, ASplitReplyGoesOutInTheGivenNumberOfPieces) {
  vfd::testing::PtyPair pty;
  ServerOptions options;
  options.faults = {.splitPause = 1ms, .splitPieces = 3};
  Server server(pty.master(), {}, options);
  PanelEnd panel(pty.path());
  for (std::size_t i = 0; i < 20; ++i) {
    panel.Send(Idle());
    ServeUntil(server, i + 1);
  }
  EXPECT_EQ(panel.ReceiveAvailable().size(), 20 * kReplyLength);
  for (const SentReply& reply : server.Replies()) {
    ASSERT_EQ(reply.cuts.size(), 2u);
    EXPECT_LT(0u, reply.cuts[0]);
    EXPECT_LT(reply.cuts[0], reply.cuts[1]);
    EXPECT_LT(reply.cuts[1], kReplyLength);
  }
}

TEST(Server, SameSeedSameFaults) {
  auto run = [] {
    vfd::testing::PtyPair pty;
    ServerOptions options;
    options.faults = {.dropPercent = 50, .wrongAddress = true, .sharePercent = 50, .seed = 11};
    Server server(pty.master(), {}, options);
    PanelEnd panel(pty.path());
    for (std::size_t i = 0; i < 20; ++i) {
      panel.Send(Idle());
      ServeUntil(server, i + 1);
    }
    return panel.ReceiveAvailable();
  };
  const Bytes first = run();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(run(), first);
}

TEST(Server, FallsSilentAfterTheGivenNumberOfRequests) {
  vfd::testing::PtyPair pty;
  ServerOptions options;
  options.faults.silentAfter = 2;
  Server server(pty.master(), {}, options);
  PanelEnd panel(pty.path());
  panel.Send(Analog(1, 100, 1, 4));
  panel.Send(Idle(5));  // not this drive's: does not count
  panel.Send(Analog(1, 200, 1, 4));
  panel.Send(Analog(1, 300, 1, 4));
  ServeUntil(server, 4);
  EXPECT_EQ(panel.ReceiveAvailable(),
            testing::Join({AsBytes(BuildReply(1, 4, 100)), AsBytes(BuildReply(1, 4, 200))}));
  // Silent, not deaf: the last setpoint still took effect.
  EXPECT_EQ(server.WithModel([](DriveModel& d) { return d.Value(Quantity::kControlSetpoint); }),
            300);
}

TEST(Server, AnswersAgainAfterTheGivenNumberOfUnansweredRequests) {
  vfd::testing::PtyPair pty;
  ServerOptions options;
  options.faults.silentAfter = 1;
  options.faults.silentFor = 2;
  Server server(pty.master(), {}, options);
  PanelEnd panel(pty.path());
  for (int value = 100; value <= 500; value += 100) {
    panel.Send(Analog(1, static_cast<std::uint32_t>(value), 1, 4));
  }
  ServeUntil(server, 5);
  // The first answered, the next two not, the rest again.
  EXPECT_EQ(panel.ReceiveAvailable(),
            testing::Join({AsBytes(BuildReply(1, 4, 100)), AsBytes(BuildReply(1, 4, 400)),
                           AsBytes(BuildReply(1, 4, 500))}));
}

// A frame cut off by the unplugging is forgotten: its tail, sent by the panel that comes
// back, must not complete it into a command the panel never sent whole.
TEST(Server, ServesAgainWhenThePanelComesBackAndForgetsTheCutFrame) {
  // A pseudo-terminal nobody else holds open, so closing the panel's end hangs it up.
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string path = ptsname(master);
  Server server(master, {});
  const Bytes stop = Digital(8, true);
  const auto half = stop.begin() + 7;
  {
    PanelEnd panel(path);
    panel.Send(Idle());
    ServeUntil(server, 1);
    EXPECT_EQ(panel.Receive(16), AsBytes(BuildReply(1, 2, 0)));
    panel.Send(Bytes(stop.begin(), half));
    server.ServeOnce(1s);  // takes the first half in as soon as it arrives
  }
  server.ServeOnce(0ms);  // meets the hang-up at once
  {
    PanelEnd panel(path);
    panel.Send(testing::Join({Bytes(half, stop.end()), Idle(1, 1)}));
    ServeUntil(server, 2);
    EXPECT_EQ(panel.Receive(16), AsBytes(BuildReply(1, 1, 0x83)));
  }
  EXPECT_FALSE(server.WithModel([](DriveModel& model) { return model.Input(Terminal::kStop); }));
  close(master);
}

TEST(DriveLine, PassesEveryByteUnalteredBothWays) {
  auto line = DriveLine::NewPseudoTerminal();
  ASSERT_TRUE(line) << line.Reason();
  EXPECT_TRUE(line->path().starts_with("/dev/"));
  PanelEnd panel(line->path(), /*raw=*/false);  // relies on the settings the line made

  // Bytes a terminal in its default mode would translate, swallow, echo or act upon.
  const Bytes special{0x0D, 0x0A, 0x03, 0x7F, 0x1A, 0x11, 0x13, 0x04, 0x1C, 0xFF};
  panel.Send(special);
  Bytes atDrive;
  for (int i = 0; i < 100 && atDrive.size() < special.size(); ++i) {
    pollfd p{line->fd(), POLLIN, 0};
    poll(&p, 1, 20);
    std::uint8_t chunk[64];
    const ssize_t n = read(line->fd(), chunk, sizeof chunk);
    if (n > 0) atDrive.insert(atDrive.end(), chunk, chunk + n);
  }
  EXPECT_EQ(atDrive, special);

  ASSERT_EQ(write(line->fd(), special.data(), special.size()),
            static_cast<ssize_t>(special.size()));
  EXPECT_EQ(panel.Receive(special.size()), special);
  std::uint8_t echo[16];
  EXPECT_LE(read(line->fd(), echo, sizeof echo), 0);  // nothing came back

  line->Close();
  EXPECT_EQ(line->fd(), -1);
  pollfd p{panel.fd(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 1000), 1);
  EXPECT_NE(p.revents & POLLHUP, 0);
}

TEST(DriveLine, ReportsADeviceThatCannotBeOpened) {
  const auto line = DriveLine::OpenDevice("/nonexistent/tty");
  EXPECT_FALSE(line);
  EXPECT_NE(line.Reason().find("/nonexistent/tty"), std::string::npos);
}

}  // namespace
}  // namespace vfd::sim
