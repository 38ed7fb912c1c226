#include "core/serial/net_device.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/serial/commands_only.h"
#include "core/serial/line.h"
#include "core/serial/net_address.h"
#include "core/serial/net_socket.h"
#include "core/serial/open_error_text.h"
#include "core/serial/telnet.h"

namespace vfd::device {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// For the device server to pass bytes between its line and the network: it sends what came
// from the line once the line has paused for some character times (ser2net on the loopback
// answered 3.3 ms later than the same drive on a local port; docs/performance.md).
constexpr microseconds kServerForwarding{5000};

// Received bytes kept for the reads; more stay in the socket until these are read.
constexpr std::size_t kInboxLimit = 4096;

// The most one intake takes from the socket, in bytes and in time: telnet commands never fill
// the inbox, and a server that floods them must not hold the caller (the window's thread).
// A drive's replies are a few dozen bytes a tick, far within both.
constexpr std::size_t kIntakeBytes = 16 * 1024;
constexpr microseconds kIntakeTime{2000};

// The answers of the COM-PORT-OPTION that tell the line is set.
constexpr telnet::ComPort kLineSettings[] = {
    telnet::ComPort::kSetBaudRate, telnet::ComPort::kSetDataSize, telnet::ComPort::kSetParity,
    telnet::ComPort::kSetStopSize};

class NetworkPort final : public Device {
 public:
  NetworkPort(net::Socket socket, NetScheme scheme, microseconds roundTrip)
      : socket_(socket), roundTrip_(roundTrip), commandsOnly_(Clock::now()) {
    if (scheme == NetScheme::kRfc2217) telnet_.emplace();
  }
  ~NetworkPort() override { net::Close(socket_); }
  NetworkPort(const NetworkPort&) = delete;
  NetworkPort& operator=(const NetworkPort&) = delete;

  // RFC 2217: the line's settings asked for and answered, by the deadline. The cause when not.
  std::optional<OpenCause> SetLine(int baud, net::Deadline deadline);

  int Waiting() override {
    Pull();
    if (inbox_.empty() && closed_) return -1;
    return static_cast<int>(inbox_.size());
  }

  int WaitAndRead(std::uint8_t* into, int count, int milliseconds) override {
    const net::Deadline until = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    Pull();
    // Telnet commands may come without data: the wait goes on for the time left.
    while (inbox_.empty() && !closed_) {
      const std::int64_t left = MillisecondsUntil(until);
      if (left <= 0 || !net::WaitReadable(socket_, static_cast<int>(left))) break;
      Pull();
    }
    return Take(into, count);
  }

  int Read(std::uint8_t* into, int count) override {
    Pull();
    return Take(into, count);
  }

  // The network's own queue is not the line's: its bytes leave at the network's pace.
  int Unsent() override { return 0; }

  int Write(const std::uint8_t* data, int count, Deadline deadline) override;

  int Purge() override {
    Pull();
    inbox_.clear();
    if (telnet_) Queue(telnet::PurgeRequest());
    Flush(Clock::now());
    return closed_ ? 0 : 1;
  }

  bool Gone() override {
    Pull();
    return closed_;
  }

  OpenCause GoneCause() const override { return goneCause_; }

  microseconds Latency() const override { return NetworkLatency(roundTrip_); }

 private:
  // Takes in what waits on the socket, without waiting; telnet's answers go out at once.
  void Pull();
  int Take(std::uint8_t* into, int count);
  void Queue(const std::vector<std::uint8_t>& wire) {
    wire_.insert(wire_.end(), wire.begin(), wire.end());
  }
  // Sends the bytes that must go before any data; true when none is left.
  bool Flush(net::Deadline deadline);
  // Bytes of the socket, come `now`, for the inbox, or telnet's data and answers.
  void Accept(const std::uint8_t* bytes, int count, Clock::time_point now);

  net::Socket socket_;
  microseconds roundTrip_;
  std::optional<telnet::Session> telnet_;
  telnet::CommandsOnly commandsOnly_;
  std::vector<std::uint8_t> inbox_;  // data received, not read yet
  std::vector<std::uint8_t> wire_;   // to send before any data: telnet's, a cut escape's rest
  bool closed_ = false;
  OpenCause goneCause_ = OpenCause::kOther;  // when the port itself gave the connection up
};

void NetworkPort::Pull() {
  const auto until = Clock::now() + kIntakeTime;
  std::uint8_t chunk[1024];
  for (std::size_t taken = 0; !closed_ && inbox_.size() < kInboxLimit && taken < kIntakeBytes;) {
    const int n = net::Receive(socket_, chunk, sizeof chunk);
    if (n < 0) closed_ = true;
    if (n <= 0) break;
    const auto now = Clock::now();
    Accept(chunk, n, now);
    taken += static_cast<std::size_t>(n);
    if (now >= until) break;
  }
  if (!wire_.empty()) Flush(Clock::now());
}

void NetworkPort::Accept(const std::uint8_t* bytes, int count, Clock::time_point now) {
  const std::span<const std::uint8_t> in(bytes, static_cast<std::size_t>(count));
  if (!telnet_) {
    inbox_.insert(inbox_.end(), in.begin(), in.end());
    return;
  }
  const std::size_t before = inbox_.size();
  telnet_->Take(in, inbox_, wire_);
  // A server that only ever sends commands is let go as a lost port: it is opened again later,
  // as one that closed the connection.
  if (commandsOnly_.Take(now, in.size(), inbox_.size() - before)) {
    closed_ = true;
    goneCause_ = OpenCause::kCommandsOnly;
  }
}

int NetworkPort::Take(std::uint8_t* into, int count) {
  const auto taken = std::min(inbox_.size(), static_cast<std::size_t>(std::max(count, 0)));
  std::copy_n(inbox_.begin(), taken, into);
  inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(taken));
  return static_cast<int>(taken);
}

bool NetworkPort::Flush(net::Deadline deadline) {
  if (closed_) return wire_.empty();
  const int sent = net::Send(socket_, wire_.data(), static_cast<int>(wire_.size()), deadline);
  if (sent < 0) {
    closed_ = true;
    return false;
  }
  wire_.erase(wire_.begin(), wire_.begin() + sent);
  return wire_.empty();
}

int NetworkPort::Write(const std::uint8_t* data, int count, Deadline deadline) {
  if (count <= 0 || !Flush(deadline)) return 0;
  if (!telnet_) {
    const int sent = net::Send(socket_, data, count, deadline);
    if (sent < 0) closed_ = true;
    return std::max(sent, 0);
  }
  std::vector<std::uint8_t> wire;
  telnet::AppendData(wire, std::span(data, static_cast<std::size_t>(count)));
  const int sent = net::Send(socket_, wire.data(), static_cast<int>(wire.size()), deadline);
  if (sent < 0) {
    closed_ = true;
    return 0;
  }
  // A doubled 0xFF cut in half is taken: its rest goes first, or the server would read the
  // next byte as a command.
  int taken = 0;
  std::size_t onWire = 0;
  while (taken < count && onWire < static_cast<std::size_t>(sent)) {
    onWire += data[taken] == telnet::kIac ? 2 : 1;
    ++taken;
  }
  if (onWire > static_cast<std::size_t>(sent)) wire_.push_back(telnet::kIac);
  return taken;
}

std::optional<OpenCause> NetworkPort::SetLine(int baud, net::Deadline deadline) {
  // Only the offer's answer times the network: the server answers the settings once it has
  // applied them to its line, which takes it tens of milliseconds at times.
  const auto exchange = [&](const std::vector<std::uint8_t>& wire, bool timed, auto done) {
    const auto start = Clock::now();
    Queue(wire);
    if (!Flush(deadline)) return false;
    while (!done() && !closed_) {
      const std::int64_t left = MillisecondsUntil(deadline);
      if (left <= 0 || !net::WaitReadable(socket_, static_cast<int>(left))) return false;
      Pull();
    }
    if (timed) {
      roundTrip_ =
          std::max(roundTrip_, std::chrono::duration_cast<microseconds>(Clock::now() - start));
    }
    return done();
  };
  const telnet::Session& session = *telnet_;
  const bool agreed = exchange(telnet::Offer(), true,
                               [&] { return session.ComPortAgreed() || session.ComPortRefused(); });
  if (closed_) return OpenCause::kConnectionLost;
  // A far end that takes the connection but not telnet (a raw port) says nothing at all.
  if (!agreed || session.ComPortRefused()) return OpenCause::kNoComPort;
  const bool set = exchange(telnet::LineRequests(baud), false, [&] {
    return std::ranges::all_of(kLineSettings,
                               [&](telnet::ComPort command) { return session.Answered(command); });
  });
  if (closed_) return OpenCause::kConnectionLost;
  if (!set) return OpenCause::kTimedOut;
  return std::nullopt;
}

OpenedDevice Failed(OpenCause cause) {
  return {nullptr, TextOfNetCause(cause), cause};
}

}  // namespace

microseconds NetworkLatency(microseconds roundTrip) {
  return 2 * roundTrip + kServerForwarding;
}

OpenedDevice OpenNetwork(std::string_view name, int baud) {
  const std::optional<NetAddress> address = ParseNetAddress(name);
  if (!address) return Failed(OpenCause::kBadAddress);
  const net::Deadline deadline = Clock::now() + kConnectLimit;
  const net::Connected connected = net::Connect(address->host, address->port, deadline);
  if (connected.socket == net::kNoSocket) return Failed(connected.cause);
  auto port = std::make_unique<NetworkPort>(connected.socket, address->scheme, connected.roundTrip);
  if (address->scheme == NetScheme::kRfc2217) {
    if (const std::optional<OpenCause> failed = port->SetLine(baud, deadline)) {
      return Failed(*failed);
    }
  }
  return {std::move(port), {}, OpenCause::kOther};
}

}  // namespace vfd::device
