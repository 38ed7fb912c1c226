/*
 * Plays an RFC 2217 server on the loopback: the constructor binds a listener with backlog 0 at a
 * port of the system's choice and starts Serve on its own thread. Serve polls the wake pipe, the
 * listener and every client, and feeds each client's bytes through Answers. When Misbehave writes
 * 'm' to the wake pipe, Serve closes its clients, replies on the done pipe and from then on acts
 * as way_ says. The destructor's write to the wake pipe lets the blocked poll see the stop
 * request.
 */
#include "util/misbehaving_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

#include "util/local_port.h"

namespace vfd::testing {
namespace {

// Telnet command bytes and the COM-PORT-OPTION number; a server's reply carries the client's
// command number plus kServerAnswer.
constexpr std::uint8_t kIac = 255, kWill = 251, kDo = 253, kSb = 250, kSe = 240;
constexpr std::uint8_t kComPort = 44, kServerAnswer = 100;

void SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
  if (!bytes.empty()) (void)!send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// The answers a well-behaved server owes for what came: DO for WILL, WILL for DO, and each
// COM-PORT-OPTION command echoed under its answer's number. `pending` keeps a cut command.
std::vector<std::uint8_t> Answers(std::vector<std::uint8_t>& pending, bool settings) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < pending.size()) {
    if (pending[i] != kIac) {
      ++i;
      continue;
    }
    // A command cut after IAC or its verb stays in pending for the next chunk.
    if (i + 2 >= pending.size()) break;
    const std::uint8_t verb = pending[i + 1];
    if (verb == kWill || verb == kDo) {
      // With settings false only COM-PORT-OPTION is agreed: IAC WILL 44 gets IAC DO 44, and a WILL
      // for any other option gets nothing.
      if (pending[i + 2] == kComPort || settings) {
        out.insert(out.end(), {kIac, verb == kWill ? kDo : kWill, pending[i + 2]});
      }
      i += 3;
      continue;
    }
    if (verb != kSb) {
      i += 2;
      continue;
    }
    std::size_t end = i + 2;
    while (end + 1 < pending.size() && !(pending[end] == kIac && pending[end + 1] == kSe)) ++end;
    if (end + 1 >= pending.size()) break;
    if (settings && pending[i + 2] == kComPort && i + 3 < end) {
      out.insert(out.end(), {kIac, kSb, kComPort});
      // Example: IAC SB 44 1, four speed bytes, IAC SE comes back as IAC SB 44 101, the same four
      // bytes, IAC SE.
      out.push_back(static_cast<std::uint8_t>(pending[i + 3] + kServerAnswer));
      out.insert(out.end(), pending.begin() + static_cast<std::ptrdiff_t>(i + 4),
                 pending.begin() + static_cast<std::ptrdiff_t>(end));
      out.insert(out.end(), {kIac, kSe});
    }
    i = end + 2;
  }
  pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i));
  return out;
}

}  // namespace

MisbehavingServer::MisbehavingServer(Way way, bool fromStart) : way_(way) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  // Backlog 0: one connect waits for accept at most, so that two of this side's fill it.
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      listen(listener_, 0) == 0 &&
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port_ = ntohs(address.sin_port);
  }
  // Without the pipes no thread starts; serving_ is then not joinable, and the destructor skips
  // the join.
  if (pipe2(wake_, O_CLOEXEC) != 0 || pipe2(done_, O_CLOEXEC) != 0) return;
  serving_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
  if (fromStart) Misbehave();
}

MisbehavingServer::~MisbehavingServer() {
  serving_.request_stop();
  (void)!write(wake_[1], "x", 1);
  if (serving_.joinable()) serving_.join();
  for (int fd : fillers_) close(fd);
  close(listener_);
  for (int fd : {wake_[0], wake_[1], done_[0], done_[1]}) close(fd);
}

std::string MisbehavingServer::PortName() const {
  return "rfc2217://127.0.0.1:" + std::to_string(port_);
}

void MisbehavingServer::Misbehave() {
  char done = 0;
  // The 'm' and the reply on done_ make a handshake: once this returns, the served connections are
  // closed.
  if (write(wake_[1], "m", 1) != 1 || read(done_[0], &done, 1) != 1) return;
  if (way_ != Way::kNeverAccepting) return;
  // The backlog filled by this side: a client's SYN finds no room then and is dropped.
  for (int i = 0; i < 2; ++i) {
    // Non-blocking, so connect returns at once while the connection waits in the backlog.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port_);
    (void)!connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    fillers_.push_back(fd);
  }
}

void MisbehavingServer::Serve(std::stop_token stop) {
  struct Client {
    int fd;
    std::vector<std::uint8_t> pending;
  };
  std::vector<Client> clients;
  bool misbehaving = false;
  const auto closeAll = [&] {
    for (const Client& client : clients) close(client.fd);
    clients.clear();
  };
  while (!stop.stop_requested()) {
    std::vector<pollfd> ready{{wake_[0], POLLIN, 0}};
    // For kNeverAccepting the listener leaves the poll set, so connects queue and are never
    // accepted.
    const bool accepting = !misbehaving || way_ != Way::kNeverAccepting;
    if (accepting) ready.push_back({listener_, POLLIN, 0});
    for (const Client& client : clients) ready.push_back({client.fd, POLLIN, 0});
    if (poll(ready.data(), ready.size(), -1) < 0) continue;
    if (ready[0].revents != 0) {
      char why = 0;
      if (read(wake_[0], &why, 1) == 1 && why == 'm') {
        misbehaving = true;
        closeAll();
        (void)!write(done_[1], "k", 1);
      }
      continue;
    }
    // ready holds the wake pipe, then the listener when accepting, then the clients in their
    // order.
    std::size_t next = 1;
    if (accepting) {
      if (ready[next].revents != 0) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) clients.push_back({fd, {}});
      }
      ++next;
    }
    for (std::size_t c = 0; next < ready.size(); ++next, ++c) {
      if (ready[next].revents == 0) continue;
      std::uint8_t chunk[512];
      const ssize_t n = recv(clients[c].fd, chunk, sizeof chunk, 0);
      // The client is not closed here, because erasing it now would shift clients against the
      // entries of ready still to be read.
      if (n <= 0) {
        // Closed by the client: left for the next round's list.
        ready[next].fd = -1;
        continue;
      }
      // Silent: never a word; half-negotiating: the option agreed, the settings unanswered.
      if (misbehaving && way_ == Way::kSilent) continue;
      // A request's head: STX, its length and the function code, as characters.
      constexpr std::string_view kRequestHead =
          "\x02"
          "0454";
      if (!misbehaving &&
          std::string_view(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(n))
                  .find(kRequestHead) != std::string_view::npos) {
        polled_ = true;
      }
      clients[c].pending.insert(clients[c].pending.end(), chunk, chunk + n);
      // Once misbehaving, Answers gets settings false: the half-negotiating way agrees to the
      // option and leaves the settings unanswered.
      SendAll(clients[c].fd, Answers(clients[c].pending, !misbehaving));
    }
    // Backwards, so an erase keeps the lower indices valid; c is i less the wake and listener
    // entries. A client accepted this round sits at the end and is not touched.
    for (std::size_t i = ready.size(); i-- > (accepting ? 2 : 1);) {
      if (ready[i].fd == -1) {
        const std::size_t c = i - (accepting ? 2 : 1);
        close(clients[c].fd);
        clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(c));
      }
    }
  }
  closeAll();
}

}  // namespace vfd::testing
