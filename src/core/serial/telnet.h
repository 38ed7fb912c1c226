#pragma once
// The telnet side of an RFC 2217 port: data with IAC doubled, the option negotiation, and the
// COM-PORT-OPTION through which the client sets the device server's serial line. Bytes in,
// bytes out: the socket is the network back end's.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vfd::telnet {

inline constexpr std::uint8_t kIac = 255;
inline constexpr std::uint8_t kDont = 254;
inline constexpr std::uint8_t kDo = 253;
inline constexpr std::uint8_t kWont = 252;
inline constexpr std::uint8_t kWill = 251;
inline constexpr std::uint8_t kSb = 250;
inline constexpr std::uint8_t kSe = 240;

inline constexpr std::uint8_t kBinary = 0;
inline constexpr std::uint8_t kSuppressGoAhead = 3;
inline constexpr std::uint8_t kComPort = 44;

// COM-PORT-OPTION commands of the client; the server answers each with its number + 100.
enum class ComPort : std::uint8_t {
  kSetBaudRate = 1,
  kSetDataSize = 2,
  kSetParity = 3,
  kSetStopSize = 4,
  kSetControl = 5,
  kPurgeData = 12,
};
inline constexpr std::uint8_t kServerAnswer = 100;

// Every answer a session gives: each of the four verbs for each option, once.
inline constexpr std::size_t kMostAnswerBytes = 4 * 256 * 3;

// Data bytes for the stream: 0xFF doubled.
void AppendData(std::vector<std::uint8_t>& wire, std::span<const std::uint8_t> data);

// What the client opens with: it will send binary and the COM-PORT-OPTION, and asks the
// server for binary, both ways without go-ahead.
std::vector<std::uint8_t> Offer();
// `baud`, 8 data bits, no parity, one stop bit, no flow control.
std::vector<std::uint8_t> LineRequests(int baud);
// Drops the server's buffers both ways.
std::vector<std::uint8_t> PurgeRequest();

class Session {
 public:
  // Marks what Offer() asked for, so that the server's agreement is not answered again.
  Session();

  // Bytes from the server: its data is appended to `data`, the answers it is owed to
  // `answers`. A command cut between two calls is completed by the next, and the bytes come
  // out the same however they are cut. Each answer is given once a session at most, so that a
  // server that asks again and again, or switches an option on and off for ever, is owed no
  // more than kMostAnswerBytes in all. A subnegotiation is kept only as long as the longest
  // answer of the COM-PORT-OPTION; the rest of a longer one, or of one never closed, is passed
  // over, none of it data (the port lets such a server go: commands_only.h).
  void Take(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& data,
            std::vector<std::uint8_t>& answers);

  bool ComPortAgreed() const { return us_[kComPort]; }
  bool ComPortRefused() const { return comPortRefused_; }
  // The server has answered this command (it applied it, or told what it holds instead).
  bool Answered(ComPort command) const { return answered_[static_cast<std::size_t>(command)]; }
  void ForgetAnswers() { answered_.reset(); }

 private:
  enum class State { kData, kCommand, kOption, kSub, kSubCommand };
  void Negotiate(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& answers);
  void Answer(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& answers);
  void EndSub();

  State state_ = State::kData;
  std::uint8_t verb_ = 0;
  std::vector<std::uint8_t> sub_;
  std::bitset<256> us_;        // options on at our side
  std::bitset<256> him_;       // options on at the server's side
  std::bitset<256> askedUs_;   // we offered WILL, agreement pending
  std::bitset<256> askedHim_;  // we asked DO, agreement pending
  std::bitset<256> answered_;  // COM-PORT-OPTION commands the server answered
  std::bitset<256> given_[4];  // answers given, by verb from WILL on, and option
  bool comPortRefused_ = false;
};

}  // namespace vfd::telnet
