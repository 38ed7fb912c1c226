// vfd-cable-host LINK -- COMMAND [ARG...]
//
// Holds the cables of a Windows test that runs under Wine: for each connection on a loopback
// port it opens a fresh pseudo-terminal, points the symbolic link LINK at it (the Wine prefix
// maps COM1 to LINK) and serves the drive's side of it (see cable_wire.h). It runs COMMAND with
// the port number in VFD_CABLE_PORT and exits with its status.
//
// Every terminal stays open until COMMAND has ended: a wineserver that still holds a slave
// whose master was closed floods its output, so COMMAND stops its wineserver before it ends.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <string_view>

#include "util/cable_wire.h"
#include "util/pty_pair.h"
#include "util/pty_settings.h"

namespace {

using vfd::testing::PtyPair;
namespace wire = vfd::testing::wire;

// Points `link` at `target`, replacing what it pointed at in one step.
bool PointLink(const std::string& link, const std::string& target) {
  const std::string fresh = link + ".new";
  unlink(fresh.c_str());
  return symlink(target.c_str(), fresh.c_str()) == 0 && rename(fresh.c_str(), link.c_str()) == 0;
}

int Number(std::string_view word) {
  int value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value);
  return value;
}

class Connection {
 public:
  Connection(int socket, std::string link, std::list<PtyPair>& lines)
      : socket_(socket), link_(std::move(link)), lines_(lines) {}

  // Serves requests until the test closes the connection.
  void Serve() {
    std::string line;
    while (ReadLine(line)) {
      if (!WriteLine(Answer(wire::Words(line)))) return;
    }
  }

 private:
  std::string Answer(const std::vector<std::string_view>& words) {
    if (words.empty()) return "error empty request";
    const std::string_view verb = words[0];
    if (verb == "terminal") {
      pty_ = &lines_.emplace_back();
      return pty_->master() >= 0 && PointLink(link_, pty_->path()) ? "ok" : "error no terminal";
    }
    if (verb == "file") {
      const std::string file = link_ + ".file";
      std::FILE* created = std::fopen(file.c_str(), "w");
      if (created == nullptr) return "error no file";
      std::fclose(created);
      return PointLink(link_, file) ? "ok" : "error no link";
    }
    if (pty_ == nullptr) return "error no terminal";
    std::vector<std::uint8_t> bytes;
    if (verb == "send" && wire::Bytes(words.size() > 1 ? words[1] : "", bytes)) {
      pty_->Send(bytes);
      return "ok";
    }
    if (verb == "receive" && words.size() == 3) {
      const auto timeout = std::chrono::milliseconds(Number(words[2]));
      return "ok " + wire::Hex(pty_->Receive(static_cast<std::size_t>(Number(words[1])), timeout));
    }
    if (verb == "available") return "ok " + wire::Hex(pty_->ReceiveAvailable());
    if (verb == "queued" && words.size() == 3) {
      const auto timeout = std::chrono::milliseconds(Number(words[2]));
      return pty_->WaitQueuedOnSlave(Number(words[1]), timeout) ? "ok 1" : "ok 0";
    }
    if (verb == "settings") {
      const vfd::testing::LineSettings s = vfd::testing::SettingsOf(pty_->master());
      return "ok " + std::to_string(s.baud) + " " + std::to_string(s.dataBits) + " " +
             (s.parity ? "1 " : "0 ") + std::to_string(s.stopBits);
    }
    return "error unknown request";
  }

  bool ReadLine(std::string& line) {
    line.clear();
    for (;;) {
      const std::size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return true;
      }
      char chunk[4096];
      const ssize_t n = read(socket_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      pending_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  bool WriteLine(std::string line) {
    line += '\n';
    std::size_t done = 0;
    while (done < line.size()) {
      const ssize_t n = write(socket_, line.data() + done, line.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  int socket_;
  std::string link_;
  std::list<PtyPair>& lines_;
  PtyPair* pty_ = nullptr;
  std::string pending_;
};

int Listen(int& port) {
  const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (server < 0 || bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(server, 4) != 0 ||
      getsockname(server, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return -1;
  }
  port = ntohs(address.sin_port);
  return server;
}

int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::string_view(argv[2]) != "--") {
    std::fprintf(stderr, "usage: vfd-cable-host LINK -- COMMAND [ARG...]\n");
    return 2;
  }
  const std::string link = argv[1];
  int port = 0;
  const int server = Listen(port);
  if (server < 0) {
    std::perror("vfd-cable-host: loopback socket");
    return 1;
  }
  const pid_t child = fork();
  if (child == 0) {
    setenv(wire::kPortVariable, std::to_string(port).c_str(), 1);
    execvp(argv[3], argv + 3);
    std::perror("vfd-cable-host: cannot run the command");
    _exit(127);
  }
  std::list<PtyPair> lines;  // kept open until the command ended
  for (;;) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return ExitStatus(status);
    pollfd waiting{server, POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    const int connection = accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Connection(connection, link, lines).Serve();
    close(connection);
  }
}
