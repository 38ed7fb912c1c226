#pragma once
// A simulated drive: takes decoded requests, changes its state as a drive would, and
// answers with the value asked for. Time passes only through Advance(), so a test decides
// exactly how much of it goes by.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "programs/sim/drive_type.h"
#include "programs/sim/reply_frame.h"
#include "programs/sim/request.h"

namespace vfd::sim {

struct DriveConfig {
  std::uint8_t address = 1;  // 1..16
  DriveType type = DriveType::kNbe;
  double rampHzPerSecond = 10.0;  // acceleration and deceleration of the output
  std::size_t logLimit = 10000;   // requests kept for reading back; the oldest go first
  // A fault to test with: the drive trips on overfrequency once its output reaches this.
  std::optional<double> tripAtHz = std::nullopt;
};

// Codes of the state word's low six bits (state texts of the panel) and fault codes.
inline constexpr std::uint8_t kStateIdle = 0;
inline constexpr std::uint8_t kStateMotorPot = 14;
inline constexpr std::uint8_t kStateJog = 25;
inline constexpr std::uint8_t kStateHold = 26;
inline constexpr std::uint8_t kStateStopping = 27;
inline constexpr std::uint8_t kStateCoast = 28;
inline constexpr std::uint8_t kStateDcBrake = 29;
inline constexpr std::uint8_t kStateStopped = 30;
inline constexpr std::uint8_t kFaultExternal = 1;
inline constexpr std::uint8_t kFaultOverfrequency = 26;
inline constexpr std::uint8_t kFaultRs485 = 34;
inline constexpr std::uint8_t kSourceRs485 = 3;  // control source code of the mode word

inline constexpr unsigned kSetpointControl = 1;       // 0.1 Hz
inline constexpr unsigned kSetpointRegulation = 2;    // 0.01 %
inline constexpr unsigned kSetpointPosition = 3;      // 32-bit signed
inline constexpr unsigned kSetpointRs485Timeout = 4;  // 0.1 s; 0 switches the watch off

inline constexpr double kMaxFrequencyHz = 100.0;
inline constexpr double kJogFrequencyHz = 5.0;
inline constexpr double kMotorPotRateHzPerSecond = 2.0;

class DriveModel {
 public:
  explicit DriveModel(DriveConfig config = {});

  // One request off the line. It is logged whatever its address; only a request for this
  // drive's address changes the drive, and only such a request gets a reply: the value of
  // the requested parameter after the request's command or setpoint has taken effect.
  std::optional<ReplyFrame> Handle(const Request& request);

  // Lets simulated time pass: output ramp, motor potentiometer, counters of hours and
  // production, the RS485 time-out.
  void Advance(std::chrono::milliseconds elapsed);

  // Puts the drive in fault with the given code (0..63), as its own protection would.
  void Trip(std::uint8_t faultCode);

  // The value reported for a parameter number of this drive's type; 0 past the table.
  std::uint16_t ParameterValue(unsigned parameter) const;
  std::uint16_t Value(Quantity quantity) const;

  // Every request received, oldest first (at most logLimit of the latest).
  const std::deque<Request>& Log() const { return log_; }
  std::uint64_t RequestCount() const { return requestCount_; }

  const DriveConfig& Config() const { return config_; }
  bool IsRunning() const;
  bool IsFaulted() const { return fault_.has_value(); }
  std::uint8_t FaultCode() const { return fault_.value_or(0); }
  bool IsForward() const { return !Input(Terminal::kForwardReverse); }
  bool Input(Terminal terminal) const { return inputs_[static_cast<std::size_t>(terminal)]; }
  // Output frequency in Hz; negative while turning in reverse.
  double OutputHz() const { return frequencyHz_; }
  std::int32_t PositionSetpoint() const { return positionSetpoint_; }

 private:
  void ApplyDigital(Terminal terminal, bool on);
  void ApplyAnalog(unsigned number, std::uint32_t value);
  void Start();
  void CutOutput();
  void Step(std::chrono::milliseconds dt);
  double TargetHz() const;
  bool Jogging() const;
  bool Decelerating() const;
  double CurrentA() const;
  std::uint8_t StateCode() const;

  DriveConfig config_;
  std::deque<Request> log_;
  std::uint64_t requestCount_ = 0;

  std::array<bool, kTerminalCount + 1> inputs_{};  // indexed by Terminal
  bool runCommand_ = false;                        // started and not stopped since
  bool coasting_ = false;  // output cut by a coast command, until the next start
  bool stopped_ = false;   // stopped by the stop command, until the next start
  std::optional<std::uint8_t> fault_;
  double frequencyHz_ = 0;
  double motorPotHz_ = 0;

  std::uint16_t controlSetpoint_ = 0;
  std::uint16_t regulationSetpoint_ = 0;
  std::int32_t positionSetpoint_ = 0;
  std::uint16_t rs485Timeout_ = 0;
  std::chrono::milliseconds sinceRequest_{0};

  std::uint16_t counter1_ = 0;
  std::uint16_t counter2_ = 0;
  std::uint16_t cycles_ = 0;
  std::chrono::milliseconds upTime_{0};
  std::chrono::milliseconds runTime_{0};
  double revolutions_ = 0;
};

}  // namespace vfd::sim
