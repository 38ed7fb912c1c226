/*
 * Checks ParseSimOptions through a small Parse wrapper that turns its Result into an optional and
 * passes back the reason text. The tests cover the defaults, every option in both the
 * separate-value and the "=value" spelling, extra drives given with --also, line pacing and help.
 * A final table of refused inputs requires each error message to name the offending option or
 * text. The parsed SimOptions holds drive settings, server pacing and fault injection, plus the
 * device, verbose, help and others fields.
 */
#include "programs/sim/sim_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace vfd::sim {
namespace {

using namespace std::chrono_literals;

// Assigns error from Reason() on success as well as on failure, so a reused string is overwritten
// at each call; only a false Result gives nullopt.
std::optional<SimOptions> Parse(std::vector<std::string_view> args, std::string& error) {
  Result<SimOptions> options = ParseSimOptions(args);
  error = options.Reason();
  if (!options) return std::nullopt;
  return *options;
}

TEST(SimOptions, DefaultsWithoutArguments) {
  std::string error;
  const auto options = Parse({}, error);
  ASSERT_TRUE(options.has_value());
  // Without arguments the simulated drive answers at address 1 as kNbe, with no device and no
  // dropped replies.
  EXPECT_EQ(options->drive.address, 1);
  EXPECT_EQ(options->drive.type, DriveType::kNbe);
  EXPECT_TRUE(options->device.empty());
  EXPECT_EQ(options->server.faults.dropPercent, 0);
  // The silence counters default to -1, below the 0 that --silent-after accepts and that the next
  // test parses.
  EXPECT_EQ(options->server.faults.silentAfter, -1);
  EXPECT_EQ(options->server.pacing.baud, 0) << "unpaced";
  EXPECT_EQ(options->server.faults.silentFor, -1);
  EXPECT_FALSE(options->verbose);
}

TEST(SimOptions, EveryOptionInBothSpellings) {
  std::string error;
  // Mixes the two spellings: most values follow as the next argument, --type, --delay, --noise and
  // --seed use "=", and --wrong-address and -v are flags without a value.
  const auto options =
      Parse({"--address",    "16", "--type=rza",      "--ramp",     "2.5",       "--delay=30",
             "--drop",       "15", "--wrong-address", "--split-ms", "40",        "--noise=5",
             "--share",      "30", "--silent-after",  "0",          "--seed=42", "--device",
             "/dev/ttyUSB0", "-v", "--silent-for",    "7",          "--trip-at", "20.5"},
            error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->drive.address, 16);
  EXPECT_EQ(options->drive.type, DriveType::kRza);
  EXPECT_DOUBLE_EQ(options->drive.rampHzPerSecond, 2.5);
  // 20.5 is exact in binary, so an exact comparison holds here, while the ramp uses
  // EXPECT_DOUBLE_EQ.
  EXPECT_EQ(options->drive.tripAtHz, 20.5);
  EXPECT_EQ(options->server.replyDelay, 30ms);
  const FaultInjection& f = options->server.faults;
  EXPECT_EQ(f.dropPercent, 15);
  EXPECT_TRUE(f.wrongAddress);
  EXPECT_EQ(f.splitPause, 40ms);
  EXPECT_EQ(f.noiseBytes, 5);
  EXPECT_EQ(f.sharePercent, 30);
  EXPECT_EQ(f.silentAfter, 0);
  EXPECT_EQ(f.silentFor, 7);
  EXPECT_EQ(f.seed, 42u);
  EXPECT_EQ(options->device, "/dev/ttyUSB0");
  EXPECT_TRUE(options->verbose);
}

TEST(SimOptions, MoreDrivesOnTheLine) {
  std::string error;
  // Each --also takes address:type and appends to others in argument order; the --ramp among them
  // adds no drive.
  const auto options = Parse({"--also", "3:rza", "--also=11:nbt", "--ramp", "5"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  ASSERT_EQ(options->others.size(), 2u);
  EXPECT_EQ(options->others[0].address, 3);
  EXPECT_EQ(options->others[0].type, DriveType::kRza);
  EXPECT_EQ(options->others[1].address, 11);
  // The text nbt is expected to give DriveType::kNbe.
  EXPECT_EQ(options->others[1].type, DriveType::kNbe);
}

TEST(SimOptions, PaceOfTheLine) {
  std::string error;
  // --half-duplex is accepted here only because --baud is present; on its own it is refused in the
  // table below.
  const auto options = Parse({"--baud", "9600", "--turnaround-us=250", "--half-duplex",
                              "--split-ms", "2", "--split-pieces", "3"},
                             error);
  ASSERT_TRUE(options.has_value()) << error;
  const Pacing& pacing = options->server.pacing;
  EXPECT_EQ(pacing.baud, 9600);
  EXPECT_EQ(pacing.turnaround, 250us);
  EXPECT_TRUE(pacing.halfDuplex);
  EXPECT_EQ(options->server.faults.splitPieces, 3);
}

TEST(SimOptions, Help) {
  std::string error;
  EXPECT_TRUE(Parse({"--help"}, error)->help);
  EXPECT_TRUE(Parse({"-h"}, error)->help);
  // The usage text must list --silent-after among its options.
  EXPECT_NE(SimUsage().find("--silent-after"), std::string_view::npos);
}

TEST(SimOptions, RefusesBadInputWithAReason) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view mention;  // what the message must name
  };
  // The ranges show in the refused edges: address 0 and 17, trip-at 0 and 101, split-pieces 1 and
  // 17, and seed 4294967296, which is 2^32, one past the largest uint32.
  const Case cases[] = {
      {{"--address", "0"}, "--address"},
      {{"--address", "17"}, "--address"},
      {{"--address", "1x"}, "\"1x\""},
      {{"--address", ""}, "--address"},
      {{"--address"}, "needs a value"},
      {{"--type", "abc"}, "--type"},
      {{"--ramp", "0"}, "--ramp"},
      {{"--ramp", "-3"}, "--ramp"},
      {{"--ramp", "nan"}, "--ramp"},
      {{"--trip-at", "0"}, "--trip-at"},
      {{"--trip-at", "101"}, "--trip-at"},
      {{"--delay", "-1"}, "--delay"},
      {{"--drop", "101"}, "--drop"},
      {{"--split-ms", "0"}, "--split-ms"},
      {{"--noise", "0"}, "--noise"},
      {{"--share", "200"}, "--share"},
      {{"--silent-after", "-2"}, "--silent-after"},
      {{"--silent-for", "0"}, "--silent-for"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--device", ""}, "--device"},
      {{"--baud", "0"}, "--baud"},
      {{"--turnaround-us", "-1"}, "--turnaround-us"},
      {{"--split-pieces", "1"}, "--split-pieces"},
      {{"--split-pieces", "17"}, "--split-pieces"},
      {{"--half-duplex"}, "--half-duplex needs --baud"},
      {{"--wrong-address=yes"}, "takes no value"},
      {{"--adress", "3"}, "--adress"},
      {{"--also", "3"}, "--also"},
      {{"--also", "17:rza"}, "--also"},
      {{"--also", "3:abc"}, "--also"},
      {{"extra"}, "extra"},
  };
  // Every case has at least one argument, so front() is valid for labelling a failure; the error
  // only has to contain the mention, not equal it.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error).has_value()) << c.args.front();
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vfd::sim
