/*
 * Runs the flooding server on one thread: Serve accepts loopback connections one at a time and
 * hands each to Connection, which feeds the client's bytes through a ServerSide parser, sends its
 * answers while not flooding, and once the client has set the line sends the chosen flood as fast
 * as the socket takes it. The flood kind is read under the mutex each time a flood could begin, so
 * Start reaches the live connection as well as later ones. Every observation is written into seen_
 * through Note, which wakes WaitUntil.
 */
#include "util/flooding_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <span>

namespace vfd::testing {
namespace {

// The telnet codes, written out here: the test's server does not borrow the client's codec.
constexpr std::uint8_t kIac = 255;
constexpr std::uint8_t kDont = 254;
constexpr std::uint8_t kDo = 253;
constexpr std::uint8_t kWont = 252;
constexpr std::uint8_t kWill = 251;
constexpr std::uint8_t kSb = 250;
constexpr std::uint8_t kNop = 241;
constexpr std::uint8_t kSe = 240;
constexpr std::uint8_t kComPort = 44;
// In RFC 2217 a server's reply to a COM-PORT-OPTION subcommand carries the client's code plus 100.
constexpr std::uint8_t kServerAnswer = 100;
// In data, each STX byte counts as the start of one request frame.
constexpr std::uint8_t kStx = 0x02;

constexpr int kPollMs = 20;

// The flood of each kind: a head sent once per connection, then a period again and again.
struct FloodStream {
  std::vector<std::uint8_t> head;
  std::vector<std::uint8_t> period;
};

// The period repeated to at least `size` bytes and one period more, so that a send of `size`
// bytes can start anywhere in the period: a flood as fast as the loopback takes it.
std::vector<std::uint8_t> Repeated(const std::vector<std::uint8_t>& period, std::size_t size) {
  std::vector<std::uint8_t> bytes;
  // With the NOP period of 2 bytes and size 65536 the buffer stops at 65538 bytes, so a send of
  // 65536 bytes starting at offset 0 or 1 stays inside it.
  while (bytes.size() < size + period.size()) {
    bytes.insert(bytes.end(), period.begin(), period.end());
  }
  return bytes;
}

// kNone yields an empty period, which Connection reads as no flood yet; kOpenSub opens a
// subnegotiation once in its head and then sends 'x' forever, so no SE ever arrives.
FloodStream StreamOf(Flood flood) {
  switch (flood) {
    case Flood::kNone:
      break;
    case Flood::kNop:
      return {{}, {kIac, kNop}};
    case Flood::kDoWill: {
      FloodStream stream;
      // One round is 256 options times 6 bytes, a period of 1536 bytes.
      for (int option = 0; option < 256; ++option) {
        const auto byte = static_cast<std::uint8_t>(option);
        stream.period.insert(stream.period.end(), {kIac, kDo, byte, kIac, kWill, byte});
      }
      return stream;
    }
    case Flood::kOpenSub:
      return {{kIac, kSb, kComPort}, {'x'}};
  }
  return {};
}

// MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE; on EAGAIN it waits
// up to kPollMs for room, and any other outcome ends the send.
void SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd writable{fd, POLLOUT, 0};
      poll(&writable, 1, kPollMs);
    } else {
      return;
    }
  }
}

// The server's side of the negotiation: the client's bytes in, the answers out.
class ServerSide {
 public:
  // Takes the client's bytes: the answers they are owed, and the request frames' starts.
  void Take(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& answers, int& frames) {
    // The parse state lives in the object between calls, so a command split across two reads is
    // still recognized.
    for (const std::uint8_t byte : in) {
      switch (state_) {
        case State::kData:
          if (byte == kIac) {
            state_ = State::kCommand;
          } else if (byte == kStx) {
            ++frames;
          }
          break;
        case State::kCommand:
          // The range 251 to 254 covers WILL, WONT, DO and DONT; any other byte after IAC, such as
          // NOP or a doubled IAC, returns to data.
          if (byte >= kWill && byte <= kDont) {
            verb_ = byte;
            state_ = State::kOption;
          } else if (byte == kSb) {
            sub_.clear();
            state_ = State::kSub;
          } else {
            state_ = State::kData;
          }
          break;
        case State::kOption:
          Answer(verb_, byte, answers);
          state_ = State::kData;
          break;
        case State::kSub:
          if (byte == kIac) {
            state_ = State::kSubCommand;
          } else {
            sub_.push_back(byte);
          }
          break;
        case State::kSubCommand:
          if (byte == kSe) {
            AnswerSub(answers);
            state_ = State::kData;
          } else {
            // Inside a subnegotiation IAC followed by anything but SE keeps the second byte, so a
            // doubled IAC stores a single 255.
            sub_.push_back(byte);
            state_ = State::kSub;
          }
          break;
      }
    }
  }

  // The client asked for the line's speed, data bits, parity and stop bits, and was answered.
  bool LineSet() const { return set_[1] && set_[2] && set_[3] && set_[4]; }

 private:
  enum class State { kData, kCommand, kOption, kSub, kSubCommand };

  // Accepts WILL for binary (0), suppress-go-ahead (3) and COM-PORT-OPTION, refusing others with
  // DONT; agrees to DO only for 0 and 3; WONT and DONT from the client get no answer.
  static void Answer(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& answers) {
    const bool binaryOrNoGoAhead = option == 0 || option == 3;
    if (verb == kWill) {
      const bool take = binaryOrNoGoAhead || option == kComPort;
      answers.insert(answers.end(), {kIac, take ? kDo : kDont, option});
    } else if (verb == kDo) {
      answers.insert(answers.end(), {kIac, binaryOrNoGoAhead ? kWill : kWont, option});
    }
  }

  // Each setting is answered with what the line now holds: the value asked for.
  void AnswerSub(std::vector<std::uint8_t>& answers) {
    // Codes of 100 or more are server answers, and refusing them also keeps the index inside
    // set_'s 100 bits.
    if (sub_.size() < 2 || sub_[0] != kComPort || sub_[1] >= kServerAnswer) return;
    set_.set(sub_[1]);
    // A client's SB 44 1 with four baud bytes SE is answered with SB 44 101, the same four bytes,
    // then SE.
    answers.insert(answers.end(), {kIac, kSb, kComPort, std::uint8_t(sub_[1] + kServerAnswer)});
    for (std::size_t i = 2; i < sub_.size(); ++i) {
      answers.push_back(sub_[i]);
      // sub_ holds the bytes unescaped, so each 255 is doubled again on the way out.
      if (sub_[i] == kIac) answers.push_back(kIac);
    }
    answers.insert(answers.end(), {kIac, kSe});
  }

  State state_ = State::kData;
  std::uint8_t verb_ = 0;
  std::vector<std::uint8_t> sub_;
  std::bitset<kServerAnswer> set_;
};

}  // namespace

// serving_ is declared last, so the listener, mutex and seen_ exist before the thread starts.
FloodingServer::FloodingServer() : serving_([this](const std::stop_token& stop) { Serve(stop); }) {}

FloodingServer::~FloodingServer() {
  serving_.request_stop();
  serving_.join();
}

std::string FloodingServer::PortName() const {
  return "rfc2217://127.0.0.1:" + std::to_string(listener_.Port());
}

void FloodingServer::Start(Flood flood) {
  std::lock_guard lock(mutex_);
  flood_ = flood;
}

// Returns when done holds or the limit passes; either way the caller gets a copy taken under the
// lock and must check done itself.
FloodingServer::Seen FloodingServer::WaitUntil(const std::function<bool(const Seen&)>& done,
                                               std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, limit, [&] { return done(seen_); });
  return seen_;
}

FloodingServer::Seen FloodingServer::Now() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

// Connections are served in turn: a second client waits in the listener's backlog until the first
// one closes.
void FloodingServer::Serve(const std::stop_token& stop) {
  int accepted = 0;
  while (!stop.stop_requested()) {
    pollfd listening{listener_.Fd(), POLLIN, 0};
    if (poll(&listening, 1, kPollMs) <= 0) continue;
    const int fd = accept4(listener_.Fd(), nullptr, nullptr, SOCK_NONBLOCK);
    if (fd < 0) continue;
    Connection(fd, ++accepted, stop);
    close(fd);
  }
}

void FloodingServer::Connection(int fd, int connection, const std::stop_token& stop) {
  constexpr std::size_t kSendSize = 64 * 1024;
  ServerSide side;
  bool negotiated = false;
  std::vector<std::uint8_t> flood;  // the period, repeated
  std::size_t periodSize = 0;
  std::uint64_t flooded = 0;  // of the period, on this connection
  std::array<std::uint8_t, 8192> chunk{};
  while (!stop.stop_requested()) {
    // The flood is built only after negotiation and only once per connection; until Start names a
    // kind, each pass rereads flood_.
    if (negotiated && flood.empty()) {
      FloodStream stream;
      {
        std::lock_guard lock(mutex_);
        stream = StreamOf(flood_);
      }
      if (!stream.period.empty()) {
        SendAll(fd, stream.head);
        periodSize = stream.period.size();
        flood = Repeated(stream.period, kSendSize);
      }
    }
    const bool flooding = !flood.empty();
    // POLLOUT is asked for only while flooding, since an idle writable socket would wake the poll
    // on every pass.
    pollfd ready{fd, static_cast<short>(POLLIN | (flooding ? POLLOUT : 0)), 0};
    if (poll(&ready, 1, kPollMs) <= 0) continue;
    // POLLHUP and POLLERR lead to recv too, so a hangup shows up as 0 or an error and is recorded
    // as a close.
    if ((ready.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t n = recv(fd, chunk.data(), chunk.size(), 0);
      if (n == 0 || (n < 0 && errno != EAGAIN)) {
        Note([](Seen& seen) { seen.closed.push_back(std::chrono::steady_clock::now()); });
        return;
      }
      if (n > 0) {
        std::vector<std::uint8_t> answers;
        int frames = 0;
        side.Take(std::span(chunk.data(), static_cast<std::size_t>(n)), answers, frames);
        // Answers only before the flood: a flood's commands are not to be cut by them.
        if (!flooding) SendAll(fd, answers);
        const auto now = std::chrono::steady_clock::now();
        // True only on the read where LineSet first holds, so each connection adds one to
        // seen.negotiated.
        const bool nowNegotiated = !negotiated && side.LineSet();
        negotiated = negotiated || nowNegotiated;
        Note([&](Seen& seen) {
          if (nowNegotiated) ++seen.negotiated;
          for (int i = 0; i < frames; ++i) seen.frames.push_back({connection, now});
        });
      }
    }
    if (flooding && (ready.revents & POLLOUT) != 0) {
      // Resumes the period where the last partial send stopped: with the NOP period after 65537
      // bytes sent, at is 1 and the next byte sent is NOP.
      const std::size_t at = flooded % periodSize;
      const ssize_t n = send(fd, flood.data() + at, kSendSize, MSG_NOSIGNAL);
      if (n > 0) {
        flooded += static_cast<std::uint64_t>(n);
        Note([&](Seen& seen) { seen.flooded += static_cast<std::uint64_t>(n); });
      }
    }
  }
}

}  // namespace vfd::testing
