#pragma once
// The request frame: the only message the panel sends to the drive.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "protocol/poll_state.h"
#include "serial/ser_io.h"
#include "widgets/controls.h"

namespace vfd {

inline constexpr std::int32_t kDigitalCommand = 0;
inline constexpr std::int32_t kAnalogSetpoint = 0x80;
inline constexpr int kMaxRequestLength = 22;

class RequestBuilder {
 public:
  // memo1 is the sent-frames log; the address and parameter come from state at each call.
  RequestBuilder(const PollState& state, Lines& memo1, SerialPort& port)
      : state_(state), memo1_(memo1), port_(port) {}

  // kind 0: digital command `number` switched on (value nonzero) or off; any other kind:
  // analog setpoint `number` with `value` (32 bits for number 3, else its low 16 bits).
  // Builds the frame, logs its hex line in memo1 under the log rule, writes it to the port.
  void SendRequest(std::int32_t kind, std::int32_t number, std::uint32_t value);

  // The frame of the last call (empty before the first).
  std::span<const std::uint8_t> Frame() const { return {transmit_.data(), length_}; }
  const std::string& SentLine() const { return sentLine_; }

 private:
  const PollState& state_;
  Lines& memo1_;
  SerialPort& port_;
  std::array<std::uint8_t, kMaxRequestLength> transmit_{};
  std::size_t length_ = 0;
  std::string sentLine_;
};

// Builds a request frame into out (at least 22 bytes) and returns its length: 14, 18 or 22.
std::size_t BuildRequest(std::uint8_t address, std::uint8_t parameter, std::int32_t kind,
                         std::int32_t number, std::uint32_t value,
                         std::span<std::uint8_t, kMaxRequestLength> out);

}  // namespace vfd
