/*
 * Drives a simulated converter only through the request records the panel would send, and checks
 * what it answers and how its state changes as simulated time is advanced. The fixture wraps one
 * DriveModel at address 1 with a 10 Hz per second ramp. Its helpers turn terminals and quantities
 * into the command and parameter numbers of the drive's type, so tests read in panel terms. Time
 * passes only inside Advance, so each frequency checked is the ramp rate times the advanced time,
 * counted in tenths of a hertz. A derived fixture runs the same helpers under the RZA numbering.
 */
#include "programs/sim/drive_model.h"

#include <gtest/gtest.h>

#include "frames.h"

namespace vfd::sim {
namespace {

using namespace std::chrono_literals;
using testing::ReplyValue;

// Builds a digital command record: 0x40 in the command byte marks the command as switched on, and
// the low bits carry its number, with no value and zero width. For example, number 8 switched on
// gives 0x48, the byte the parser test reads as stop on.
Request DigitalRequest(unsigned number, bool on, std::uint8_t address = 1) {
  return {address, 2, static_cast<std::uint8_t>((on ? 0x40 : 0) | number), 0, 0};
}

// Builds an analog setpoint record at address 1 and parameter 2 with 0x80 marking it analog.
// Setpoint 3 carries a 32-bit value and every other number a 16-bit one, the widths the parser
// reports for 22- and 18-byte frames.
Request AnalogRequest(unsigned number, std::uint32_t value) {
  return {1, 2, static_cast<std::uint8_t>(0x80 | number), value, number == 3 ? 32 : 16};
}

class DriveModelTest : public ::testing::Test {
 protected:
  // With the ramp at 10 Hz per second, one simulated second of ramping moves the tenths-of-hertz
  // frequency reading by 100.
  explicit DriveModelTest(DriveType type = DriveType::kNbe)
      : drive_({.address = 1, .type = type, .rampHzPerSecond = 10.0}) {}

  // What the drive answers when the panel asks for a quantity (by the type's number).
  std::uint16_t Ask(Quantity quantity) {
    // Finds the parameter number this drive type reports the quantity under. A quantity the type
    // lacks fails the test, and the request then falls back to parameter 0 so a reply can still be
    // read.
    const auto parameter = ParameterOf(drive_.Config().type, quantity);
    EXPECT_TRUE(parameter.has_value());
    // Command byte 0 switches nothing, so only the reply matters. The question is still logged and
    // counted like any request.
    const auto reply =
        drive_.Handle({1, static_cast<std::uint8_t>(parameter.value_or(0)), 0, 0, 0});
    EXPECT_TRUE(reply.has_value());
    // Decodes the 16-bit value from the reply's nibble characters; no reply reads as 0 after the
    // failed expectation.
    return reply ? ReplyValue(*reply) : 0;
  }
  std::uint16_t State() { return Ask(Quantity::kStateWord); }
  std::uint16_t Frequency() { return Ask(Quantity::kFrequency); }

  // Looks up the number the drive type gives this terminal and sends it on or off. The dereference
  // takes for granted that the type has a number for the terminal.
  void Switch(Terminal terminal, bool on) {
    drive_.Handle(DigitalRequest(*CommandNumberOf(drive_.Config().type, terminal), on));
  }
  // A press is an on followed by an off, for inputs that act on the edge, such as the counters and
  // the start button.
  void Press(Terminal terminal) {
    Switch(terminal, true);
    Switch(terminal, false);
  }
  void Setpoint(std::uint32_t tenthsOfHz) {
    drive_.Handle(AnalogRequest(kSetpointControl, tenthsOfHz));
  }
  // Twenty simulated seconds at 10 Hz per second cover any setpoint up to 200 Hz, and the highest
  // the tests use, 50 Hz, takes 5 s.
  void RunAt(std::uint32_t tenthsOfHz) {
    Setpoint(tenthsOfHz);
    Switch(Terminal::kStartSwitch, true);
    drive_.Advance(20s);
    ASSERT_EQ(Frequency(), tenthsOfHz);
  }

  DriveModel drive_;
};

class RzaDriveTest : public DriveModelTest {
 protected:
  RzaDriveTest() : DriveModelTest(DriveType::kRza) {}
};

// The top two bits of the state word. The low six bits carry a state or fault code, as the 0x3F
// masks below show.
constexpr std::uint16_t kRunning = 0x80;
constexpr std::uint16_t kFault = 0x40;

// The start goes to address 2, so the drive takes the setpoint but never runs. The log still holds
// all three requests, the last being the Frequency question on parameter 2.
TEST_F(DriveModelTest, AnswersOnlyItsOwnAddressButLogsEverything) {
  Setpoint(500);
  EXPECT_EQ(drive_.Handle(DigitalRequest(1, true, 2)), std::nullopt);
  drive_.Advance(5s);
  EXPECT_FALSE(drive_.IsRunning());
  EXPECT_EQ(Frequency(), 0);

  ASSERT_EQ(drive_.Log().size(), 3u);
  EXPECT_EQ(drive_.Log()[0], AnalogRequest(1, 500));
  EXPECT_EQ(drive_.Log()[1], DigitalRequest(1, true, 2));
  EXPECT_EQ(drive_.Log()[2].parameter, 2);
  EXPECT_EQ(drive_.RequestCount(), 3u);
}

TEST_F(DriveModelTest, ReplyEchoesTheParameterWithTheValueAfterTheCommand) {
  RunAt(500);
  // A plain question on parameter 2 reads back the 50.0 Hz that RunAt reached.
  EXPECT_EQ(drive_.Handle({1, 2, 0, 0, 0}), BuildReply(1, 2, 500));
  // The setpoint request itself is answered with the new setpoint.
  EXPECT_EQ(drive_.Handle({1, 4, 0x81, 250, 16}), BuildReply(1, 4, 250));
  // A number past the table is still answered, with 0.
  EXPECT_EQ(drive_.Handle({1, 255, 0, 0, 0}), BuildReply(1, 255, 0));

  // A drive at address 16 answers requests at its own address and puts 16 in the reply.
  DriveModel sixteen({.address = 16});
  EXPECT_EQ(sixteen.Handle({16, 0, 0, 0, 0}), BuildReply(16, 0, 0));
}

// The state turns to running at once while the output starts from zero. Then 1 s gives 10.0 Hz,
// 2.5 s more gives 35.0 Hz, and the next 10 s end at the 500 setpoint. Lowering to 300 ramps down
// at the same rate: 400 after 1 s.
TEST_F(DriveModelTest, RampsToTheSetpointOverSimulatedTime) {
  Setpoint(500);
  Switch(Terminal::kStartSwitch, true);
  EXPECT_EQ(State(), kRunning);
  EXPECT_EQ(Frequency(), 0);
  drive_.Advance(1s);
  EXPECT_EQ(Frequency(), 100);
  drive_.Advance(2500ms);
  EXPECT_EQ(Frequency(), 350);
  drive_.Advance(10s);
  EXPECT_EQ(Frequency(), 500);
  Setpoint(300);
  drive_.Advance(1s);
  EXPECT_EQ(Frequency(), 400);
  drive_.Advance(5s);
  EXPECT_EQ(Frequency(), 300);
}

TEST_F(DriveModelTest, RampRateIsConfigurable) {
  // 50 Hz per second for half a second gives 25.0 Hz, read as 250 straight from Value without
  // sending a request.
  DriveModel fast({.rampHzPerSecond = 50.0});
  fast.Handle(AnalogRequest(kSetpointControl, 500));
  fast.Handle(DigitalRequest(1, true));
  fast.Advance(500ms);
  EXPECT_EQ(fast.Value(Quantity::kFrequency), 250);
}

TEST_F(DriveModelTest, TripsOnOverfrequencyWhereToldToOnTheWayUp) {
  // At 10 Hz per second the output reaches the 20 Hz trip point at exactly 2 s. After 1.9 s (19
  // Hz) the drive is still healthy, and the next 100 ms trips it.
  DriveModel tripping({.rampHzPerSecond = 10.0, .tripAtHz = 20.0});
  tripping.Handle(AnalogRequest(kSetpointControl, 500));
  tripping.Handle(DigitalRequest(1, true));
  tripping.Advance(1900ms);
  EXPECT_FALSE(tripping.IsFaulted());
  tripping.Advance(100ms);
  EXPECT_TRUE(tripping.IsFaulted());
  EXPECT_EQ(tripping.FaultCode(), kFaultOverfrequency);
}

// From 50 Hz the stop ramps down at 10 Hz per second: 30.0 Hz after 2 s and zero 5 s later. It
// then stays stopped until a start button press ramps it up from zero again.
TEST_F(DriveModelTest, StopRampsDownAndHoldsUntilTheNextStart) {
  RunAt(500);
  Press(Terminal::kStop);
  EXPECT_EQ(State(), kRunning | kStateStopping);
  drive_.Advance(2s);
  EXPECT_EQ(Frequency(), 300);
  drive_.Advance(5s);
  EXPECT_EQ(Frequency(), 0);
  EXPECT_EQ(State(), kStateStopped);  // although the start switch is still on

  Press(Terminal::kStartButton);
  drive_.Advance(1s);
  EXPECT_EQ(State(), kRunning);
  EXPECT_EQ(Frequency(), 100);
}

// From 20 Hz the output is still ramping down after 1 s and reaches zero 2 s later. After that the
// drive is idle rather than stopped and reports no motor current.
TEST_F(DriveModelTest, StartSwitchOffStopsToIdle) {
  RunAt(200);
  Switch(Terminal::kStartSwitch, false);
  drive_.Advance(1s);
  EXPECT_EQ(State(), kRunning | kStateStopping);
  drive_.Advance(2s);
  EXPECT_EQ(State(), kStateIdle);
  EXPECT_EQ(Ask(Quantity::kMotorCurrent), 0);
}

// The fault also sets relay bit 2. Clearing the fault input and pressing start leaves the fault
// latched. Only acknowledge returns the drive to idle, and a fresh start then ramps up from zero.
TEST_F(DriveModelTest, ExternalFaultTripsUntilAcknowledgedAndRestarted) {
  RunAt(500);
  Switch(Terminal::kExternalFault, true);
  EXPECT_EQ(State(), kFault | kFaultExternal);
  EXPECT_EQ(Frequency(), 0);  // the output is cut, not ramped
  EXPECT_EQ(Ask(Quantity::kRelays) & 2, 2);
  Switch(Terminal::kExternalFault, false);
  Press(Terminal::kStartButton);
  drive_.Advance(1s);
  EXPECT_EQ(State(), kFault | kFaultExternal);
  EXPECT_EQ(Frequency(), 0);

  Press(Terminal::kAcknowledge);
  drive_.Advance(1s);
  EXPECT_EQ(State(), kStateIdle);
  EXPECT_EQ(Frequency(), 0);
  Press(Terminal::kStartButton);
  drive_.Advance(1s);
  EXPECT_EQ(State(), kRunning);
  EXPECT_EQ(Frequency(), 100);
}

TEST_F(DriveModelTest, TripWithAnyCode) {
  // The code lands in the low six bits: 99 is 64 plus 35, so 35 remains.
  drive_.Trip(13);
  EXPECT_EQ(State(), kFault | 13);
  drive_.Trip(99);  // only six bits fit
  EXPECT_EQ(State(), kFault | (99 & 0x3F));
}

// Coast drops the output to zero at once, and a start press afterwards makes the drive run again.
TEST_F(DriveModelTest, CoastCutsTheOutputAtOnce) {
  RunAt(500);
  Press(Terminal::kCoast);
  EXPECT_EQ(Frequency(), 0);
  EXPECT_EQ(State(), kStateCoast);
  Press(Terminal::kStartButton);
  EXPECT_EQ(State(), kRunning);
}

// While the DC brake input is on, the output is zero, the low six bits of the state show the
// brake, and the current reads 40. Once released, the ramp starts again from zero: 10.0 Hz after 1
// s.
TEST_F(DriveModelTest, DcBrakeHoldsTheMotorWhileOn) {
  RunAt(500);
  Switch(Terminal::kDcBrake, true);
  drive_.Advance(1s);
  EXPECT_EQ(Frequency(), 0);
  EXPECT_EQ(State() & 0x3F, kStateDcBrake);
  EXPECT_EQ(Ask(Quantity::kMotorCurrent), 40);
  Switch(Terminal::kDcBrake, false);
  drive_.Advance(1s);
  EXPECT_EQ(Frequency(), 100);  // the start switch is still on
}

// Jog runs with no start switch and goes back to idle when released. The inverse jog makes
// OutputHz negative while the Frequency reading stays positive, as in the reversing test.
TEST_F(DriveModelTest, JogRunsAtJogFrequencyEachWay) {
  Switch(Terminal::kJogNormal, true);
  drive_.Advance(1s);
  EXPECT_EQ(State(), kRunning | kStateJog);
  EXPECT_DOUBLE_EQ(drive_.OutputHz(), kJogFrequencyHz);
  Switch(Terminal::kJogNormal, false);
  drive_.Advance(1s);
  EXPECT_EQ(Frequency(), 0);
  EXPECT_EQ(State(), kStateIdle);

  Switch(Terminal::kJogInverse, true);
  drive_.Advance(1s);
  EXPECT_DOUBLE_EQ(drive_.OutputHz(), -kJogFrequencyHz);
  EXPECT_EQ(Frequency(), 50);
}

TEST_F(DriveModelTest, ReversingRampsThroughZero) {
  // The 0x80 bit of the mode word marks forward running, and the reverse switch clears it at once.
  // The output takes 5 s to ramp from 50 Hz to zero and 5 s more to reach 50 Hz the other way,
  // where OutputHz reads -50.0.
  EXPECT_EQ(Ask(Quantity::kModeWord), 0x80 | kSourceRs485);
  RunAt(500);
  Switch(Terminal::kForwardReverse, true);
  EXPECT_EQ(Ask(Quantity::kModeWord), kSourceRs485);
  drive_.Advance(5s);
  EXPECT_EQ(Frequency(), 0);
  drive_.Advance(5s);
  EXPECT_EQ(Frequency(), 500);
  EXPECT_DOUBLE_EQ(drive_.OutputHz(), -50.0);
}

// Holding motor pot up for 1.5 s adds 30 tenths, 2 Hz per second. The modified setpoint is the
// control setpoint plus that offset, while the control setpoint itself stays put. Holding down
// past zero leaves the offset at zero, and the output returns to the plain 30 Hz.
TEST_F(DriveModelTest, MotorPotentiometerAddsToTheSetpointWhileHeld) {
  RunAt(300);
  Switch(Terminal::kMotorPotUp, true);
  EXPECT_EQ(State(), kRunning | kStateMotorPot);
  drive_.Advance(1500ms);
  Switch(Terminal::kMotorPotUp, false);
  EXPECT_EQ(Ask(Quantity::kMotorPotentiometer), 30);
  EXPECT_EQ(Ask(Quantity::kModifiedControlSetpoint), 330);
  EXPECT_EQ(Ask(Quantity::kControlSetpoint), 300);
  drive_.Advance(5s);
  EXPECT_EQ(Frequency(), 330);

  Switch(Terminal::kMotorPotDown, true);
  drive_.Advance(5s);  // stops at zero
  EXPECT_EQ(Ask(Quantity::kMotorPotentiometer), 0);
  EXPECT_EQ(Frequency(), 300);
}

TEST_F(DriveModelTest, FrequencyHoldFreezesTheRamp) {
  // Two seconds of ramping give 20 Hz. The hold input freezes the output there through 5 s, and
  // after release the ramp resumes from it, reaching 30 Hz one second later.
  Setpoint(500);
  Switch(Terminal::kStartSwitch, true);
  drive_.Advance(2s);
  Switch(Terminal::kFrequencyHold, true);
  drive_.Advance(5s);
  EXPECT_EQ(Frequency(), 200);
  EXPECT_EQ(State(), kRunning | kStateHold);
  Switch(Terminal::kFrequencyHold, false);
  drive_.Advance(1s);
  EXPECT_EQ(Frequency(), 300);
}

// The regulation setpoint and input are set before RunAt. Once the output has settled, the
// reported feedback equals the regulation setpoint.
TEST_F(DriveModelTest, RegulationModeFollowsTheRegulationSetpoint) {
  drive_.Handle(AnalogRequest(kSetpointRegulation, 2500));  // 25.00 % of 100 Hz
  Switch(Terminal::kControlRegulation, true);
  RunAt(250);
  EXPECT_EQ(Ask(Quantity::kRegulationSetpoint), 2500);
  EXPECT_EQ(Ask(Quantity::kFeedback), 2500);
}

TEST_F(DriveModelTest, KeepsThePositionSetpointSigned) {
  // The value goes in as its 32-bit two's complement pattern. Setpoint 3 is 32 bits wide, so the
  // drive keeps it negative.
  drive_.Handle(AnalogRequest(kSetpointPosition, static_cast<std::uint32_t>(-20480)));
  EXPECT_EQ(drive_.PositionSetpoint(), -20480);
}

// Three ups and one down leave counter 1 at 2. Zeroing counter 1 leaves counter 2 at its 1.
TEST_F(DriveModelTest, CountersFollowTheirCommands) {
  Press(Terminal::kCounter1Up);
  Press(Terminal::kCounter1Up);
  Press(Terminal::kCounter1Up);
  Press(Terminal::kCounter1Down);
  Press(Terminal::kCounter2Up);
  EXPECT_EQ(Ask(Quantity::kCounter1), 2);
  EXPECT_EQ(Ask(Quantity::kCounter2), 1);
  Press(Terminal::kCounter1Zero);
  EXPECT_EQ(Ask(Quantity::kCounter1), 0);
  EXPECT_EQ(Ask(Quantity::kCounter2), 1);
  // Holding a command on counts once.
  Switch(Terminal::kCounter2Up, true);
  // A second on with no off in between is no new edge, so counter 2 goes from 1 only to 2.
  Switch(Terminal::kCounter2Up, true);
  EXPECT_EQ(Ask(Quantity::kCounter2), 2);
}

// The timeout value is in tenths of a second. Each 400 ms step stays under 0.5 s from the previous
// request, because each State() call is a request. The 600 ms step passes the limit and trips the
// drive with the RS-485 fault code.
TEST_F(DriveModelTest, Rs485TimeoutTripsARunningDriveLeftWithoutRequests) {
  RunAt(100);
  drive_.Handle(AnalogRequest(kSetpointRs485Timeout, 5));  // 0.5 s
  drive_.Advance(400ms);
  EXPECT_EQ(State(), kRunning);  // the question itself restarts the watch
  drive_.Advance(400ms);
  EXPECT_EQ(State(), kRunning);
  drive_.Advance(600ms);
  EXPECT_EQ(State(), kFault | kFaultRs485);
}

TEST_F(DriveModelTest, ValuesAtRatedFrequency) {
  RunAt(500);
  EXPECT_EQ(Ask(Quantity::kMotorCurrent), 75);
  EXPECT_EQ(Ask(Quantity::kSpeed), 1450);
  EXPECT_EQ(Ask(Quantity::kEncoderSpeed), 1450);
  EXPECT_EQ(Ask(Quantity::kMotorVoltage), 4000);
  EXPECT_EQ(Ask(Quantity::kInputPower), 370);
  EXPECT_EQ(Ask(Quantity::kTorque), 24);
  EXPECT_EQ(Ask(Quantity::kDcLinkVoltage), 560);
  EXPECT_EQ(Ask(Quantity::kMainsVoltage), 400);
  EXPECT_EQ(Ask(Quantity::kRelays), 1 | 4);
  EXPECT_EQ(Ask(Quantity::kDigitalInputs), 1);  // the start switch
  EXPECT_EQ(Ask(Quantity::kCycleCounter), 1);
  // Lowering the setpoint starts a deceleration even with no time advanced, and the DC link
  // reading already rises above the steady 560.
  Setpoint(100);
  EXPECT_GT(Ask(Quantity::kDcLinkVoltage), 560);  // braking
}

TEST_F(DriveModelTest, HoursAndProductionGrowWithTime) {
  // Power-on hours count any time that passes, while run hours and production count only time
  // spent running.
  const auto powerOn = Ask(Quantity::kPowerOnHours);
  const auto run = Ask(Quantity::kRunHours);
  drive_.Advance(1h);
  EXPECT_EQ(Ask(Quantity::kPowerOnHours), powerOn + 1);
  EXPECT_EQ(Ask(Quantity::kRunHours), run);
  EXPECT_EQ(Ask(Quantity::kProduction), 0);
  RunAt(500);
  drive_.Advance(1h);
  EXPECT_EQ(Ask(Quantity::kRunHours), run + 1);
  EXPECT_GT(Ask(Quantity::kProduction), 0);
}

TEST_F(DriveModelTest, LogKeepsTheLatestRequests) {
  // The log keeps only the newest logLimit requests, dropping the oldest first, so values 0 to 4
  // leave 2, 3 and 4. RequestCount still counts all five.
  DriveModel small({.logLimit = 3});
  for (unsigned i = 0; i < 5; ++i) small.Handle(AnalogRequest(kSetpointControl, i));
  ASSERT_EQ(small.Log().size(), 3u);
  EXPECT_EQ(small.Log().front().value, 2u);
  EXPECT_EQ(small.Log().back().value, 4u);
  EXPECT_EQ(small.RequestCount(), 5u);
}

// Under RZA numbering, 18 is modify, 19 counts counter 1 up (reported as parameter 10), and 26 is
// program 2.
TEST_F(RzaDriveTest, NumbersCommandsTheRzaWay) {
  drive_.Handle(DigitalRequest(18, true));
  EXPECT_TRUE(drive_.Input(Terminal::kModify));
  EXPECT_FALSE(drive_.Input(Terminal::kAnalogSwap));
  drive_.Handle(DigitalRequest(19, true));  // counter 1 up
  EXPECT_EQ(drive_.ParameterValue(10), 1);
  drive_.Handle(DigitalRequest(26, true));
  EXPECT_TRUE(drive_.Input(Terminal::kProgram2));
}

// Under NBE numbering, 18 is analog swap and 19 is modify, so counting parameter 11 up takes
// number 20.
TEST_F(DriveModelTest, NumbersCommandsTheNbeWay) {
  drive_.Handle(DigitalRequest(18, true));
  EXPECT_TRUE(drive_.Input(Terminal::kAnalogSwap));
  drive_.Handle(DigitalRequest(19, true));
  EXPECT_TRUE(drive_.Input(Terminal::kModify));
  EXPECT_EQ(drive_.ParameterValue(11), 0);
  drive_.Handle(DigitalRequest(20, true));
  EXPECT_EQ(drive_.ParameterValue(11), 1);
}

// A parameter number past the RZA table reads 0 instead of failing.
TEST_F(RzaDriveTest, ReportsByTheRzaParameterNumbers) {
  RunAt(500);
  EXPECT_EQ(drive_.ParameterValue(13), 1450);  // speed
  EXPECT_EQ(drive_.ParameterValue(16), 560);   // DC link
  EXPECT_EQ(drive_.ParameterValue(22), 24);    // torque
  EXPECT_EQ(drive_.ParameterValue(25), 0);     // past the table
}

// The same quantities sit at other numbers under NBE, and 13 is the cycle counter, which reads 1
// after one start.
TEST_F(DriveModelTest, ReportsByTheNbeParameterNumbers) {
  RunAt(500);
  EXPECT_EQ(drive_.ParameterValue(13), 1);       // cycle counter
  EXPECT_EQ(drive_.ParameterValue(14), 1450);    // speed
  EXPECT_EQ(drive_.ParameterValue(18), 560);     // DC link
  EXPECT_EQ(drive_.ParameterValue(25), 24);      // torque
  EXPECT_EQ(drive_.ParameterValue(21), 30 + 8);  // heat sink: ambient plus the load
}

}  // namespace
}  // namespace vfd::sim
