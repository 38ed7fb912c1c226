// The cable under Wine: the pseudo-terminal is held by the cable host on the Linux side,
// which maps it as COM1 and is asked over a loopback socket (see cable_host_main.cpp).

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "util/cable.h"
#include "util/cable_wire.h"

namespace vfd::testing {
namespace {

// The Wine prefix maps this port to the cable host's link.
constexpr const char* kMappedPort = "COM1";

}  // namespace

// `pending` keeps the bytes received after the last reply's newline, ready for the next reply.
struct Cable::Line {
  SOCKET socket = INVALID_SOCKET;
  std::string pending;

  ~Line() {
    if (socket != INVALID_SOCKET) closesocket(socket);
  }

  bool Connect() {
    const char* port = std::getenv(wire::kPortVariable);
    if (port == nullptr) {
      ADD_FAILURE() << "no cable host: run this test under vfd-cable-host";
      return false;
    }
    // Winsock starts once per process, and every cable reuses the result; if it failed, every
    // `Connect` fails.
    static const bool started = [] {
      WSADATA data;
      return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // `atoi` gives 0 for a port it cannot read, so the connect then fails and the failure is
    // reported.
    address.sin_port = htons(static_cast<u_short>(std::atoi(port)));
    if (!started || socket == INVALID_SOCKET ||
        connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ADD_FAILURE() << "cannot reach the cable host on port " << port;
      return false;
    }
    return true;
  }

  // Sends one request and returns the words of its reply after "ok".
  std::vector<std::string> Ask(const std::string& request) {
    // The protocol is one line per request and one line per reply, in strict turn.
    const std::string line = request + '\n';
    if (socket == INVALID_SOCKET || send(socket, line.data(), static_cast<int>(line.size()), 0) !=
                                        static_cast<int>(line.size())) {
      ADD_FAILURE() << "cable host gone: " << request;
      return {};
    }
    std::size_t end;
    // Reads until a newline arrives; anything after it stays in `pending`.
    while ((end = pending.find('\n')) == std::string::npos) {
      char chunk[65536];
      const int n = recv(socket, chunk, sizeof chunk, 0);
      if (n <= 0) {
        ADD_FAILURE() << "cable host gone: " << request;
        return {};
      }
      pending.append(chunk, static_cast<std::size_t>(n));
    }
    const std::string reply = pending.substr(0, end);
    pending.erase(0, end + 1);
    std::vector<std::string> words;
    for (const std::string_view word : wire::Words(reply)) words.emplace_back(word);
    // A refusal fails the test and returns empty, so every caller treats empty words as failure.
    if (words.empty() || words[0] != "ok") {
      ADD_FAILURE() << "cable host refused \"" << request << "\": " << reply;
      return {};
    }
    // For example, "ok 9600 8 0 1" returns {"9600", "8", "0", "1"}.
    words.erase(words.begin());
    return words;
  }

  std::vector<std::uint8_t> AskBytes(const std::string& request) {
    const std::vector<std::string> words = Ask(request);
    std::vector<std::uint8_t> bytes;
    // Empty words give empty bytes without a second failure, since `Ask` has already reported.
    if (!words.empty() && !wire::Bytes(words[0], bytes)) ADD_FAILURE() << "bad reply bytes";
    return bytes;
  }
};

// The name is always the mapped port. Each request points the host's link at a fresh terminal or
// file behind it.
Cable::Cable(End end) : line_(std::make_unique<Line>()), portName_(kMappedPort) {
  // Nothing is asked when connecting failed; that failure is already recorded.
  if (line_->Connect()) line_->Ask(end == End::kTerminal ? "terminal" : "file");
}

// `Line`'s destructor closes the socket. The host keeps the terminal itself open until its command
// ends.
Cable::~Cable() = default;

std::string Cable::MissingPortName() {
  // A device name that no prefix maps; a COM name might reach a real port through Wine.
  return "\\\\.\\vfd-no-such-port";
}

void Cable::Send(const std::vector<std::uint8_t>& bytes) {
  // The bytes travel as a single hex word.
  line_->Ask("send " + wire::Hex(bytes));
}

std::vector<std::uint8_t> Cable::Receive(std::size_t count, std::chrono::milliseconds timeout) {
  return line_->AskBytes("receive " + std::to_string(count) + " " +
                         std::to_string(timeout.count()));
}

std::vector<std::uint8_t> Cable::ReceiveAvailable() {
  return line_->AskBytes("available");
}

bool Cable::WaitQueuedOnPort(int count, std::chrono::milliseconds timeout) {
  const std::vector<std::string> words =
      line_->Ask("queued " + std::to_string(count) + " " + std::to_string(timeout.count()));
  // The host answers "ok 1" once the bytes are queued and "ok 0" on timeout.
  return !words.empty() && words[0] == "1";
}

LineSettings Cable::Settings() {
  const std::vector<std::string> words = line_->Ask("settings");
  // A reply without exactly four words gives all-zero settings, which match no real line.
  if (words.size() != 4) return {};
  return {std::atoi(words[0].c_str()), std::atoi(words[1].c_str()), words[2] == "1",
          std::atoi(words[3].c_str())};
}

}  // namespace vfd::testing
