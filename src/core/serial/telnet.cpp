#include "core/serial/telnet.h"

#include <algorithm>

namespace vfd::telnet {
namespace {

// Options the panel takes on either side; every other one is refused.
constexpr std::uint8_t kOursToGive[] = {kBinary, kSuppressGoAhead, kComPort};
constexpr std::uint8_t kTheirsToTake[] = {kBinary, kSuppressGoAhead};

// A subnegotiation longer than any answer of the COM-PORT-OPTION is not ours to read.
constexpr std::size_t kLongestSub = 64;

constexpr std::uint8_t kDataBits = 8;
constexpr std::uint8_t kNoParity = 1;
constexpr std::uint8_t kOneStopBit = 1;
constexpr std::uint8_t kNoFlowControl = 1;
constexpr std::uint8_t kPurgeBoth = 3;

bool Among(std::span<const std::uint8_t> options, std::uint8_t option) {
  return std::ranges::find(options, option) != options.end();
}

void Append(std::vector<std::uint8_t>& wire, std::uint8_t verb, std::uint8_t option) {
  wire.insert(wire.end(), {kIac, verb, option});
}

void AppendRequest(std::vector<std::uint8_t>& wire, ComPort command,
                   std::span<const std::uint8_t> value) {
  wire.insert(wire.end(), {kIac, kSb, kComPort, static_cast<std::uint8_t>(command)});
  AppendData(wire, value);
  wire.insert(wire.end(), {kIac, kSe});
}

void AppendRequest(std::vector<std::uint8_t>& wire, ComPort command, std::uint8_t value) {
  AppendRequest(wire, command, std::span(&value, 1));
}

}  // namespace

void AppendData(std::vector<std::uint8_t>& wire, std::span<const std::uint8_t> data) {
  for (const std::uint8_t byte : data) {
    wire.push_back(byte);
    if (byte == kIac) wire.push_back(kIac);
  }
}

std::vector<std::uint8_t> Offer() {
  std::vector<std::uint8_t> wire;
  for (const std::uint8_t option : kOursToGive) Append(wire, kWill, option);
  for (const std::uint8_t option : kTheirsToTake) Append(wire, kDo, option);
  return wire;
}

std::vector<std::uint8_t> LineRequests(int baud) {
  const auto speed = static_cast<std::uint32_t>(baud);
  const std::uint8_t bigEndian[] = {
      static_cast<std::uint8_t>(speed >> 24), static_cast<std::uint8_t>(speed >> 16),
      static_cast<std::uint8_t>(speed >> 8), static_cast<std::uint8_t>(speed)};
  std::vector<std::uint8_t> wire;
  AppendRequest(wire, ComPort::kSetBaudRate, bigEndian);
  AppendRequest(wire, ComPort::kSetDataSize, kDataBits);
  AppendRequest(wire, ComPort::kSetParity, kNoParity);
  AppendRequest(wire, ComPort::kSetStopSize, kOneStopBit);
  AppendRequest(wire, ComPort::kSetControl, kNoFlowControl);
  return wire;
}

std::vector<std::uint8_t> PurgeRequest() {
  std::vector<std::uint8_t> wire;
  AppendRequest(wire, ComPort::kPurgeData, kPurgeBoth);
  return wire;
}

Session::Session() {
  for (const std::uint8_t option : kOursToGive) askedUs_.set(option);
  for (const std::uint8_t option : kTheirsToTake) askedHim_.set(option);
}

void Session::Take(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& data,
                   std::vector<std::uint8_t>& answers) {
  for (const std::uint8_t byte : in) {
    switch (state_) {
      case State::kData:
        if (byte == kIac) {
          state_ = State::kCommand;
        } else {
          data.push_back(byte);
        }
        break;
      case State::kCommand:
        if (byte == kIac) {
          data.push_back(byte);
          state_ = State::kData;
        } else if (byte >= kWill) {  // WILL, WONT, DO, DONT
          verb_ = byte;
          state_ = State::kOption;
        } else if (byte == kSb) {
          sub_.clear();
          state_ = State::kSub;
        } else {
          state_ = State::kData;  // NOP, go-ahead and the like carry nothing for us
        }
        break;
      case State::kOption:
        Negotiate(verb_, byte, answers);
        state_ = State::kData;
        break;
      case State::kSub:
        if (byte == kIac) {
          state_ = State::kSubCommand;
        } else if (sub_.size() < kLongestSub) {
          sub_.push_back(byte);
        }
        break;
      case State::kSubCommand:
        if (byte == kSe) {
          EndSub();
          state_ = State::kData;
        } else {
          if (byte == kIac && sub_.size() < kLongestSub) sub_.push_back(byte);
          state_ = State::kSub;
        }
        break;
    }
  }
}

// Each side's state changes only once per request, and a change is answered only when it
// was not our own request's agreement: no two ends answering each other for ever.
void Session::Negotiate(std::uint8_t verb, std::uint8_t option,
                        std::vector<std::uint8_t>& answers) {
  switch (verb) {
    case kWill:
      if (!Among(kTheirsToTake, option)) {
        Answer(kDont, option, answers);
      } else if (!him_[option]) {
        him_.set(option);
        if (!askedHim_[option]) Answer(kDo, option, answers);
      }
      askedHim_.reset(option);
      break;
    case kWont:
      if (him_[option]) Answer(kDont, option, answers);
      him_.reset(option);
      askedHim_.reset(option);
      break;
    case kDo:
      if (!Among(kOursToGive, option)) {
        Answer(kWont, option, answers);
      } else if (!us_[option]) {
        us_.set(option);
        if (!askedUs_[option]) Answer(kWill, option, answers);
      }
      askedUs_.reset(option);
      break;
    case kDont:
      if (us_[option]) Answer(kWont, option, answers);
      us_.reset(option);
      askedUs_.reset(option);
      if (option == kComPort) comPortRefused_ = true;
      break;
  }
}

// A refusal repeated to a server that asks again is no news to it; an agreement given twice
// means the server switched the option off and on again, which a server does once if at all.
// Either way, answered once, the answers cannot pile up behind a server that never stops.
void Session::Answer(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& answers) {
  std::bitset<256>& given = given_[verb - kWill];
  if (given[option]) return;
  given.set(option);
  Append(answers, verb, option);
}

void Session::EndSub() {
  if (sub_.size() < 2 || sub_[0] != kComPort || sub_[1] <= kServerAnswer) return;
  answered_.set(static_cast<std::size_t>(sub_[1] - kServerAnswer));
}

}  // namespace vfd::telnet
