/*
 * Simulates one drive that answers at its configured address. Handle applies each request to the
 * terminal inputs or the analog setpoints and replies with the requested parameter's value, while
 * Advance moves time forward in steps of at most 10 ms. The frequency ramps toward a target chosen
 * from fault, coast, brake, jog and run state. Current, voltage, torque, power and the other
 * readings are derived from that frequency at each read. Faults come from the external-fault
 * input, a configured trip frequency or RS485 silence, and the acknowledge input clears them.
 */
#include "programs/sim/drive_model.h"

#include <algorithm>
#include <cmath>

namespace vfd::sim {
namespace {

using namespace std::chrono_literals;

// A 4-pole 3.7 kW motor on a 400 V supply: what the values below are scaled to.
constexpr double kRatedHz = 50.0;
constexpr double kRpmPerHz = 29.0;  // synchronous 30, less about 3 % slip
constexpr double kNoLoadCurrentA = 2.5;
constexpr double kRatedCurrentA = 7.5;
constexpr double kAccelerationCurrentA = 1.5;
constexpr double kDcBrakeCurrentA = 4.0;
constexpr double kRatedPowerKw = 3.7;
constexpr double kVoltsPerHz = 8.0;
constexpr double kMaxMotorVolts = 400.0;
constexpr double kNoLoadTorqueNm = 5.0;
constexpr double kRatedTorqueNm = 24.0;
constexpr double kAccelerationTorqueNm = 8.0;
constexpr std::uint16_t kMainsVolts = 400;
constexpr std::uint16_t kDcLinkVolts = 560;  // rectified 400 V mains
constexpr std::uint16_t kRegenerativeRiseVolts = 40;
constexpr std::uint16_t kAmbientCelsius = 30;
constexpr std::uint16_t kPowerOnHoursBefore = 1250;  // a drive with some history
constexpr std::uint16_t kRunHoursBefore = 830;
constexpr auto kStepLength = 10ms;  // integration step of Advance()

std::uint16_t Round16(double v) {
  // Values are clamped to 0..65535 before rounding, so an out-of-range result saturates: 250.4
  // gives 250, and -3 gives 0.
  return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0, 65535.0)));
}

// Only whole hours count: 90 minutes of up time adds 1 to the 1250 before, giving 1251.
std::uint16_t Hours(std::uint16_t before, std::chrono::milliseconds time) {
  return static_cast<std::uint16_t>(before +
                                    std::chrono::duration_cast<std::chrono::hours>(time).count());
}

}  // namespace

DriveModel::DriveModel(DriveConfig config) : config_(config) {}

std::optional<ReplyFrame> DriveModel::Handle(const Request& request) {
  // Every request is counted and logged, even one for another address; the log drops its oldest
  // entries beyond logLimit.
  ++requestCount_;
  log_.push_back(request);
  while (log_.size() > config_.logLimit) log_.pop_front();
  if (request.address != config_.address) return std::nullopt;

  sinceRequest_ = 0ms;
  if (request.IsAnalog()) {
    ApplyAnalog(request.Number(), request.value);
  } else if (const auto terminal = TerminalOf(config_.type, request.Number())) {
    ApplyDigital(*terminal, request.IsOn());
  }
  return BuildReply(config_.address, request.parameter, ParameterValue(request.parameter));
}

void DriveModel::ApplyDigital(Terminal terminal, bool on) {
  // Edges are found against the stored level before it is overwritten. The level is stored either
  // way, since several inputs act through it in TargetHz, Step and StateCode.
  const bool rising = on && !Input(terminal);
  const bool falling = !on && Input(terminal);
  inputs_[static_cast<std::size_t>(terminal)] = on;
  if (!rising && !falling) return;

  switch (terminal) {
    case Terminal::kStartSwitch:
      if (rising) Start();
      if (falling) runCommand_ = false;
      break;
    case Terminal::kStartButton:
      if (rising) Start();
      break;
    case Terminal::kStop:
      // A stop only drops the run command, so the motor ramps down through TargetHz; a coast below
      // cuts the frequency to 0 at once.
      if (rising) {
        runCommand_ = false;
        stopped_ = true;
      }
      break;
    case Terminal::kCoast:
      if (rising) {
        runCommand_ = false;
        coasting_ = true;
        CutOutput();
      }
      break;
    case Terminal::kDcBrake:
      if (rising) CutOutput();
      break;
    case Terminal::kJogNormal:
    case Terminal::kJogInverse:
      // A jog edge with no run command clears coasting, which would otherwise keep TargetHz at 0,
      // and also clears the stopped mark.
      if (rising && !runCommand_) {
        coasting_ = false;
        stopped_ = false;
      }
      break;
    case Terminal::kExternalFault:
      if (rising) Trip(kFaultExternal);
      break;
    case Terminal::kAcknowledge:
      if (rising && IsFaulted()) {
        fault_.reset();
        stopped_ = false;
        coasting_ = false;
      }
      break;
    case Terminal::kCounter1Up:
      if (rising) ++counter1_;
      break;
    case Terminal::kCounter1Down:
      if (rising) --counter1_;
      break;
    case Terminal::kCounter1Zero:
      if (rising) counter1_ = 0;
      break;
    case Terminal::kCounter2Up:
      if (rising) ++counter2_;
      break;
    case Terminal::kCounter2Down:
      if (rising) --counter2_;
      break;
    case Terminal::kCounter2Zero:
      if (rising) counter2_ = 0;
      break;
    default:  // the rest act through their level (direction, jog, hold, motor pot) or not at all
      break;
  }
}

void DriveModel::ApplyAnalog(unsigned number, std::uint32_t value) {
  switch (number) {
    case kSetpointControl:
      controlSetpoint_ = static_cast<std::uint16_t>(value);
      break;
    case kSetpointRegulation:
      regulationSetpoint_ = static_cast<std::uint16_t>(value);
      break;
    case kSetpointPosition:
      positionSetpoint_ = static_cast<std::int32_t>(value);
      break;
    // The timeout is in units of 100 ms, as Step reads it: 5 trips after more than 500 ms without
    // an addressed request, and 0 turns the check off.
    case kSetpointRs485Timeout:
      rs485Timeout_ = static_cast<std::uint16_t>(value);
      break;
    default:
      break;
  }
}

void DriveModel::Start() {
  // A drive in fault does not start; after the acknowledge it needs a new start.
  if (IsFaulted()) return;
  // The cycle counter grows only when the drive was not already running, so a second start during
  // a run is not counted.
  if (!IsRunning()) ++cycles_;
  runCommand_ = true;
  coasting_ = false;
  stopped_ = false;
}

void DriveModel::CutOutput() {
  frequencyHz_ = 0;
}

void DriveModel::Trip(std::uint8_t faultCode) {
  // Only the low six bits are kept, since the state word puts the code under the 0x40 fault bit:
  // 0x45 is stored as 0x05.
  fault_ = static_cast<std::uint8_t>(faultCode & 0x3F);
  runCommand_ = false;
  CutOutput();
}

bool DriveModel::Jogging() const {
  return !runCommand_ && !IsFaulted() && !Input(Terminal::kDcBrake) &&
         (Input(Terminal::kJogNormal) || Input(Terminal::kJogInverse));
}

double DriveModel::TargetHz() const {
  // The checks go in priority order: a fault, a coast or the DC brake force 0, then jog, then the
  // run command's setpoint.
  if (IsFaulted() || coasting_ || Input(Terminal::kDcBrake)) return 0;
  if (Jogging()) return Input(Terminal::kJogNormal) ? kJogFrequencyHz : -kJogFrequencyHz;
  if (!runCommand_) return 0;
  // With the regulation input, the setpoint is a fraction of kMaxFrequencyHz on a 0..10000 scale,
  // where 5000 is half. Otherwise it is tenths of a hertz plus the motor pot, so 250 with a pot of
  // 2.0 gives 27.0 Hz. The direction sets the sign.
  double hz = Input(Terminal::kControlRegulation) ? regulationSetpoint_ / 10000.0 * kMaxFrequencyHz
                                                  : controlSetpoint_ / 10.0 + motorPotHz_;
  hz = std::clamp(hz, 0.0, kMaxFrequencyHz);
  return IsForward() ? hz : -hz;
}

bool DriveModel::IsRunning() const {
  return runCommand_ || Jogging() || frequencyHz_ != 0;
}

bool DriveModel::Decelerating() const {
  return std::abs(TargetHz()) < std::abs(frequencyHz_);
}

void DriveModel::Advance(std::chrono::milliseconds elapsed) {
  while (elapsed > 0ms) {
    // 25 ms runs as steps of 10, 10 and 5 ms, so the ramp, the timeout and the counters advance
    // the same way whatever the caller's period.
    const auto dt = std::min(elapsed, std::chrono::milliseconds(kStepLength));
    Step(dt);
    elapsed -= dt;
  }
}

void DriveModel::Step(std::chrono::milliseconds dt) {
  const double seconds = std::chrono::duration<double>(dt).count();
  if (!IsFaulted()) {
    const double potStep = kMotorPotRateHzPerSecond * seconds;
    // The motor pot moves at kMotorPotRateHzPerSecond while its input is held, is clamped to
    // 0..kMaxFrequencyHz, and stays frozen while the drive is faulted.
    if (Input(Terminal::kMotorPotUp)) motorPotHz_ += potStep;
    if (Input(Terminal::kMotorPotDown)) motorPotHz_ -= potStep;
    motorPotHz_ = std::clamp(motorPotHz_, 0.0, kMaxFrequencyHz);
  }
  const bool holding = runCommand_ && Input(Terminal::kFrequencyHold);
  if (!holding) {
    const double target = TargetHz();
    const double step = config_.rampHzPerSecond * seconds;
    // The ramp moves at most rampHzPerSecond times dt and lands exactly on the target, never past
    // it: at 10 Hz/s, a 10 ms step moves 0.1 Hz.
    frequencyHz_ = frequencyHz_ < target ? std::min(frequencyHz_ + step, target)
                                         : std::max(frequencyHz_ - step, target);
  }

  if (config_.tripAtHz && !IsFaulted() && std::abs(frequencyHz_) >= *config_.tripAtHz) {
    Trip(kFaultOverfrequency);
  }

  upTime_ += dt;
  if (IsRunning()) runTime_ += dt;
  // Revolutions per second are |Hz| × 29 / 60: at 50 Hz that is 1450 rpm, about 24.2 revolutions
  // per second.
  revolutions_ += std::abs(frequencyHz_) * kRpmPerHz / 60.0 * seconds;

  sinceRequest_ += dt;
  const auto timeout = std::chrono::milliseconds(rs485Timeout_ * 100);
  if (rs485Timeout_ != 0 && IsRunning() && !IsFaulted() && sinceRequest_ > timeout) {
    Trip(kFaultRs485);
  }
}

double DriveModel::CurrentA() const {
  if (IsFaulted()) return 0;
  // The DC brake current is fixed, even at standstill. Otherwise the current grows linearly with
  // frequency: accelerating at 25 Hz gives 2.5 + 5 × 0.5 + 1.5 = 6.5 A.
  if (Input(Terminal::kDcBrake)) return kDcBrakeCurrentA;
  if (!IsRunning()) return 0;
  const double load = std::abs(frequencyHz_) / kRatedHz;
  const bool accelerating = std::abs(TargetHz()) > std::abs(frequencyHz_);
  return kNoLoadCurrentA + (kRatedCurrentA - kNoLoadCurrentA) * load +
         (accelerating ? kAccelerationCurrentA : 0);
}

std::uint8_t DriveModel::StateCode() const {
  // The first matching state wins: brake, coast, jog, then hold, motor pot or idle while a run
  // command is on. Without one, a drive still moving reads stopping, otherwise stopped or idle.
  if (Input(Terminal::kDcBrake)) return kStateDcBrake;
  if (coasting_) return kStateCoast;
  if (Jogging()) return kStateJog;
  if (runCommand_) {
    if (Input(Terminal::kFrequencyHold)) return kStateHold;
    if (Input(Terminal::kMotorPotUp) || Input(Terminal::kMotorPotDown)) return kStateMotorPot;
    return kStateIdle;
  }
  if (frequencyHz_ != 0) return kStateStopping;
  if (stopped_) return kStateStopped;
  return kStateIdle;
}

std::uint16_t DriveModel::ParameterValue(unsigned parameter) const {
  const auto quantity = QuantityOf(config_.type, parameter);
  return quantity ? Value(*quantity) : 0;
}

std::uint16_t DriveModel::Value(Quantity quantity) const {
  const double hz = std::abs(frequencyHz_);
  const double load = hz / kRatedHz;
  const bool running = IsRunning() && !IsFaulted();
  switch (quantity) {
    case Quantity::kStateWord:
      // When faulted, the word is 0x40 with the fault code; otherwise it is the state code, plus
      // 0x80 while running.
      if (IsFaulted()) return static_cast<std::uint16_t>(0x40 | FaultCode());
      return static_cast<std::uint16_t>((IsRunning() ? 0x80 : 0) | StateCode());
    case Quantity::kModeWord:
      return static_cast<std::uint16_t>((IsForward() ? 0x80 : 0) | kSourceRs485);
    case Quantity::kFrequency:
      return Round16(hz * 10);
    case Quantity::kMotorCurrent:
      return Round16(CurrentA() * 10);
    case Quantity::kControlSetpoint:
      return controlSetpoint_;
    case Quantity::kModifiedControlSetpoint:
      return Round16(std::min(controlSetpoint_ / 10.0 + motorPotHz_, kMaxFrequencyHz) * 10);
    case Quantity::kRegulationSetpoint:
    case Quantity::kModifiedRegulationSetpoint:
      return regulationSetpoint_;
    case Quantity::kFeedback:
      return Round16(hz / kMaxFrequencyHz * 10000);
    case Quantity::kAnalogInput1:
    case Quantity::kAnalogInput2:
      return 0;  // nothing wired: the drive is run over RS485
    case Quantity::kCounter1:
      return counter1_;
    case Quantity::kCounter2:
      return counter2_;
    case Quantity::kCycleCounter:
      return cycles_;
    case Quantity::kSpeed:
    case Quantity::kEncoderSpeed:
      return Round16(hz * kRpmPerHz);
    case Quantity::kInputPower:
      // Hundredths of a kilowatt, in proportion to frequency: running at 25 Hz gives 3.7 × 0.5 =
      // 1.85 kW, read as 185.
      return Round16((running ? kRatedPowerKw * load : 0) * 100);
    case Quantity::kMainsVoltage:
      return kMainsVolts;
    case Quantity::kDcLinkVoltage:
      // Braking feeds energy back into the link.
      return static_cast<std::uint16_t>(kDcLinkVolts +
                                        (Decelerating() ? kRegenerativeRiseVolts : 0));
    case Quantity::kMotorVoltage:
      // 8 V per hertz up to 400 V, in tenths of a volt: 25 Hz gives 200 V, read as 2000, and 50 Hz
      // and above read 4000.
      return Round16(std::min(hz * kVoltsPerHz, kMaxMotorVolts) * 10);
    case Quantity::kProduction:
      return static_cast<std::uint16_t>(static_cast<std::uint64_t>(revolutions_ / 100));
    case Quantity::kHeatSinkTemperature:
      return Round16(kAmbientCelsius + CurrentA());
    case Quantity::kPowerOnHours:
      return Hours(kPowerOnHoursBefore, upTime_);
    case Quantity::kRunHours:
      return Hours(kRunHoursBefore, runTime_);
    case Quantity::kDigitalInputs: {
      std::uint16_t bits = 0;
      for (unsigned i = 0; i < 16; ++i) {
        // Input index i + 1 sets bit i, so input indices 1 to 16 fill bits 0 to 15, and index 0 is
        // not reported.
        if (inputs_[i + 1]) bits = static_cast<std::uint16_t>(bits | (1u << i));
      }
      return bits;
    }
    case Quantity::kTorque:
      if (!running || hz == 0) return 0;
      // Running steady at 25 Hz gives 5 + 19 × 0.5 = 14.5, rounded to 15; load above rated is
      // capped at 1.
      return Round16(kNoLoadTorqueNm + (kRatedTorqueNm - kNoLoadTorqueNm) * std::min(load, 1.0) +
                     (std::abs(TargetHz()) > hz ? kAccelerationTorqueNm : 0));
    case Quantity::kRelays: {
      // Relay 1 running, relay 2 fault, relay 3 setpoint reached.
      const bool reached = running && hz > 0 && hz == std::abs(TargetHz());
      return static_cast<std::uint16_t>((IsRunning() ? 1 : 0) | (IsFaulted() ? 2 : 0) |
                                        (reached ? 4 : 0));
    }
    case Quantity::kMotorPotentiometer:
      return Round16(motorPotHz_ * 10);
  }
  return 0;
}

}  // namespace vfd::sim
