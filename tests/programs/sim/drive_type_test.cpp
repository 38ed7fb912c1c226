/*
 * Checks the two drive types' number tables against each other and against the panel's command
 * catalogue: command numbers to terminals and back, parameter numbers to quantities and back, and
 * the names the types are chosen by. The catalogue test ties the simulator to the panel, so a
 * change to the numbering on either side shows up here.
 */
#include "programs/sim/drive_type.h"

#include <gtest/gtest.h>

#include "engine/panel/command_catalogue.h"

namespace vfd::sim {
namespace {

// The drive must read every number the panel sends as the input the panel meant.
TEST(DriveType, ReadsThePanelsCommandNumbersAsTheirBoxes) {
  // Each entry's box index is taken as the Terminal value, and CommandNumber's second argument
  // picks the column, 0 for NBE and 1 for RZA. Both lookups must round-trip.
  for (const CommandEntry& entry : kCommandCatalogue) {
    const auto terminal = static_cast<Terminal>(entry.box);
    const auto nbeNumber = static_cast<unsigned>(CommandNumber(entry.box, 0));
    EXPECT_EQ(TerminalOf(DriveType::kNbe, nbeNumber), terminal) << entry.caption;
    EXPECT_EQ(CommandNumberOf(DriveType::kNbe, terminal), nbeNumber) << entry.caption;
    // An NBE-only entry must have no RZA number and is skipped before its RZA column is read.
    if (entry.nbeOnly) {
      EXPECT_EQ(CommandNumberOf(DriveType::kRza, terminal), std::nullopt) << entry.caption;
      continue;
    }
    const auto rzaNumber = static_cast<unsigned>(CommandNumber(entry.box, 1));
    EXPECT_EQ(TerminalOf(DriveType::kRza, rzaNumber), terminal) << entry.caption;
    EXPECT_EQ(CommandNumberOf(DriveType::kRza, terminal), rzaNumber) << entry.caption;
  }
}

TEST(DriveType, NumbersThatDifferBetweenTheTypes) {
  struct Case {
    unsigned number;
    std::optional<Terminal> rza;
    std::optional<Terminal> nbe;
  };
  // Number 17 still means the same for both types. From 18 on the tables diverge, and 33 and 34
  // exist only under NBE. Numbers 0, 35 and 63 map to nothing in either table.
  const Case cases[] = {
      {17, Terminal::kProgramStep, Terminal::kProgramStep},
      {18, Terminal::kModify, Terminal::kAnalogSwap},
      {19, Terminal::kCounter1Up, Terminal::kModify},
      {24, Terminal::kCounter2Zero, Terminal::kCounter2Down},
      {25, Terminal::kProgram1, Terminal::kCounter2Zero},
      {26, Terminal::kProgram2, Terminal::kIfaPositionZero},
      {32, Terminal::kProgram8, Terminal::kProgram6},
      {33, std::nullopt, Terminal::kProgram7},
      {34, std::nullopt, Terminal::kProgram8},
      {0, std::nullopt, std::nullopt},
      {35, std::nullopt, std::nullopt},
      {63, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TerminalOf(DriveType::kRza, c.number), c.rza) << c.number;
    EXPECT_EQ(TerminalOf(DriveType::kNbe, c.number), c.nbe) << c.number;
  }
}

// Some numbers are shared, such as 2 for frequency, and others differ. A quantity a type does not
// report has no parameter, a number past a table has no quantity, and the state word sits at one
// parameter for both types.
TEST(DriveType, ParameterNumbersFollowEachTypesTable) {
  EXPECT_EQ(QuantityOf(DriveType::kRza, 2), Quantity::kFrequency);
  EXPECT_EQ(QuantityOf(DriveType::kNbe, 2), Quantity::kFrequency);
  EXPECT_EQ(QuantityOf(DriveType::kRza, 13), Quantity::kSpeed);
  EXPECT_EQ(QuantityOf(DriveType::kNbe, 13), Quantity::kCycleCounter);
  EXPECT_EQ(ParameterOf(DriveType::kRza, Quantity::kDcLinkVoltage), 16u);
  EXPECT_EQ(ParameterOf(DriveType::kNbe, Quantity::kDcLinkVoltage), 18u);
  EXPECT_EQ(ParameterOf(DriveType::kRza, Quantity::kMotorPotentiometer), 24u);
  EXPECT_EQ(ParameterOf(DriveType::kNbe, Quantity::kMotorPotentiometer), 27u);
  // The three quantities only the NBE/NBK/NBT family reports.
  for (Quantity q :
       {Quantity::kAnalogInput2, Quantity::kEncoderSpeed, Quantity::kHeatSinkTemperature}) {
    EXPECT_EQ(ParameterOf(DriveType::kRza, q), std::nullopt);
  }
  EXPECT_EQ(ParameterOf(DriveType::kNbe, Quantity::kAnalogInput2), 10u);
  EXPECT_EQ(ParameterOf(DriveType::kNbe, Quantity::kEncoderSpeed), 15u);
  EXPECT_EQ(ParameterOf(DriveType::kNbe, Quantity::kHeatSinkTemperature), 21u);
  EXPECT_EQ(QuantityOf(DriveType::kRza, 25), std::nullopt);
  EXPECT_EQ(QuantityOf(DriveType::kNbe, 28), std::nullopt);
  // Where the scan asks any drive for its state.
  for (DriveType type : {DriveType::kRza, DriveType::kNbe}) {
    EXPECT_EQ(ParameterOf(type, Quantity::kStateWord), kStateWordParameter);
  }
}

// Lowercase names are accepted, any member of the NBE family selects NBE, and a name with capitals
// and a trailing space is rejected.
TEST(DriveType, Names) {
  EXPECT_EQ(DriveTypeFromName("rza"), DriveType::kRza);
  EXPECT_EQ(DriveTypeFromName("nbt"), DriveType::kNbe);
  EXPECT_EQ(DriveTypeFromName("RZA "), std::nullopt);
  EXPECT_EQ(DriveTypeName(DriveType::kNbe), "NBE/NBK/NBT");
}

}  // namespace
}  // namespace vfd::sim
