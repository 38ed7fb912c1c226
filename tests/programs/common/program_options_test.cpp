// What the command line means and the display check of the program entry, without Qt.

#include "programs/common/program_options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vfd {
namespace {

// CheckOptions turns what was given into checked values. The port defaults to COM1. --simulate
// takes only lowercase nbe or rza. An empty port or simulate value is refused. A port and a
// simulation together are refused, even when the port named is COM1.
TEST(ProgramOptions, CheckedValues) {
  struct Case {
    std::optional<std::string> port;
    std::optional<std::string> simulate;
    std::string portName;  // empty: refused
    std::string simulated;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "COM1", ""},
      {"/dev/ttyUSB0", std::nullopt, "/dev/ttyUSB0", ""},
      {"COM2", std::nullopt, "COM2", ""},
      {std::nullopt, "nbe", "COM1", "nbe"},
      {std::nullopt, "rza", "COM1", "rza"},
      {"", std::nullopt, "", ""},
      {std::nullopt, "", "", ""},
      {std::nullopt, "abb", "", ""},
      {std::nullopt, "NBE", "", ""},
      {"/dev/ttyUSB0", "nbe", "", ""},
      {"COM1", "rza", "", ""},
  };
  for (const Case& c : cases) {
    const Result<ProgramOptions> checked =
        CheckOptions({c.port, c.simulate, std::nullopt, false, false, std::nullopt, std::nullopt});
    const std::string name = c.port.value_or("-") + " " + c.simulate.value_or("-");
    // A Result converts to true only when accepted; Reason() is printed so that a failing case
    // shows why.
    EXPECT_EQ(static_cast<bool>(checked), !c.portName.empty()) << name << ": " << checked.Reason();
    if (!checked) continue;
    EXPECT_EQ(checked->portName, c.portName) << name;
    EXPECT_EQ(checked->simulate, c.simulated) << name;
  }
}

// A record goes with a port, with a simulation or with neither, but an empty path is refused.
// --list-ports stands alone, without a port, a record or --scan. --scan goes with a port or the
// default port, but not with a simulation or a record.
TEST(ProgramOptions, RecordListingAndScanAndHowTheyGoTogether) {
  struct Case {
    std::optional<std::string> port;
    std::optional<std::string> simulate;
    std::optional<std::string> log;
    bool listPorts;
    bool scan;
    bool accepted;
  };
  const std::optional<std::string> none;
  const std::string port = "/dev/ttyUSB0";
  const Case cases[] = {
      {none, none, "run.csv", false, false, true},  {port, none, "run.csv", false, false, true},
      {none, "nbe", "run.csv", false, false, true}, {none, none, "", false, false, false},
      {none, none, none, true, false, true},        {port, none, none, true, false, false},
      {none, none, "run.csv", true, false, false},  {none, none, none, true, true, false},
      {none, none, none, false, true, true},        {port, none, none, false, true, true},
      {none, "nbe", none, false, true, false},      {none, none, "run.csv", false, true, false},
  };
  for (const Case& c : cases) {
    const Result<ProgramOptions> checked =
        CheckOptions({c.port, c.simulate, c.log, c.listPorts, c.scan, std::nullopt, std::nullopt});
    EXPECT_EQ(static_cast<bool>(checked), c.accepted)
        << c.port.value_or("-") << " " << c.simulate.value_or("-") << " " << c.log.value_or("-")
        << " " << c.listPorts << c.scan << ": " << checked.Reason();
    if (!checked) continue;
    EXPECT_EQ(checked->logPath, c.log.value_or(""));
    EXPECT_EQ(checked->listPorts, c.listPorts);
    EXPECT_EQ(checked->scan, c.scan);
    // The port name defaults to COM1 even when only listing or scanning.
    EXPECT_EQ(checked->portName, c.port.value_or("COM1"));
  }
}

// A sequence runs in the window or without it, one at a time; its report, operator and serial
// go with a run.
TEST(ProgramOptions, SequenceRunAndItsReport) {
  struct Case {
    GivenOptions given;
    std::string refused;  // empty: accepted
  };
  // Builds the default GivenOptions and lets each case set its fields; the lambdas use the comma
  // operator to assign several fields in one statement.
  const auto with = [](auto set) {
    GivenOptions given;
    set(given);
    return given;
  };
  const std::vector<Case> cases{
      {with([](GivenOptions& g) { g.run = "t.txt", g.report = "out", g.operatorName = "K"; }), ""},
      {with([](GivenOptions& g) { g.sequence = "t.txt", g.serial = "SN"; }), ""},
      {with([](GivenOptions& g) { g.run = "t.txt", g.sequence = "t.txt"; }), "one at a time"},
      {with([](GivenOptions& g) { g.run = ""; }), "--run needs a file"},
      {with([](GivenOptions& g) { g.run = "t.txt", g.scan = true; }), "--scan"},
      {with([](GivenOptions& g) { g.sequence = "t.txt", g.report = "out"; }), "--report goes"},
      {with([](GivenOptions& g) { g.report = "out"; }), "--report goes with --run"},
      {with([](GivenOptions& g) { g.operatorName = "K"; }), "--operator and --serial go"},
  };
  // A sequence file and a run file are each taken, but not both. An empty --run is refused, and
  // --run is refused with --scan. --report goes only with --run, while --operator and --serial
  // need a run or a sequence.
  for (const Case& c : cases) {
    const Result<ProgramOptions> checked = CheckOptions(c.given);
    if (c.refused.empty()) {
      ASSERT_TRUE(checked) << checked.Reason();
      EXPECT_EQ(checked->runFile, c.given.run.value_or(""));
      EXPECT_EQ(checked->sequenceFile, c.given.sequence.value_or(""));
      EXPECT_EQ(checked->reportDir, c.given.report.value_or(""));
      EXPECT_EQ(checked->operatorName, c.given.operatorName.value_or(""));
      EXPECT_EQ(checked->driveSerial, c.given.serial.value_or(""));
    } else {
      ASSERT_FALSE(checked);
      // Refusals are matched by a part of the reason, so the wording around it may change.
      EXPECT_NE(checked.Reason().find(c.refused), std::string::npos) << checked.Reason();
    }
  }
}

// A network port must be an address; --latency takes whole milliseconds up to 2 s.
TEST(ProgramOptions, NetworkPortAndLatency) {
  struct Case {
    std::optional<std::string> port;
    std::optional<std::string> latency;
    bool accepted;
    std::optional<std::chrono::milliseconds> latencyTaken;
  };
  const std::optional<std::string> none;
  using std::chrono::milliseconds;
  const Case cases[] = {
      {"tcp://10.0.0.7:4001", none, true, std::nullopt},
      {"rfc2217://[::1]:2217", "0", true, milliseconds(0)},
      {"tcp://cabinet3:4001", "40", true, milliseconds(40)},
      {"tcp://cabinet3:4001", "2000", true, milliseconds(2000)},
      {"tcp://cabinet3:4001", "2001", false, std::nullopt},
      {"tcp://cabinet3:4001", "-1", false, std::nullopt},
      {"tcp://cabinet3:4001", "4.5", false, std::nullopt},
      {"tcp://cabinet3:4001", "", false, std::nullopt},
      {"tcp://cabinet3", none, false, std::nullopt},
      {"rfc2217://cabinet3:99999", none, false, std::nullopt},
      {"/dev/ttyUSB0", "10", true, milliseconds(10)},
  };
  for (const Case& c : cases) {
    const Result<ProgramOptions> checked = CheckOptions(
        {c.port, std::nullopt, std::nullopt, false, false, std::nullopt, std::nullopt, c.latency});
    const std::string name = c.port.value_or("-") + " " + c.latency.value_or("-");
    EXPECT_EQ(static_cast<bool>(checked), c.accepted) << name << ": " << checked.Reason();
    if (!checked) continue;
    // Without --latency the checked latency stays empty rather than becoming zero.
    EXPECT_EQ(checked->latency, c.latencyTaken) << name;
  }
}

// Without --log-max a record is capped at 100M = 104857600 bytes. The suffixes k or K, M and G
// multiply by 1024, 2^20 and 2^30, and a bare number is bytes. The least size is 4096, so "4k" is
// taken and "4095" and "1k" are refused. Anything other than digits and one suffix is refused.
// Sizes past 64 bits are refused too: 17179869184 is 2^34, and times 2^30 this makes 2^64.
// --log-max without --log is refused as well.
TEST(ProgramOptions, RecordFileSize) {
  struct Case {
    std::optional<std::string> log;
    std::optional<std::string> logMax;
    std::uint64_t bytes;      // 0: refused
    std::string_view reason;  // a part of it
  };
  const std::optional<std::string> none;
  const Case cases[] = {
      {"run.csv", none, 100ull << 20, ""},
      {"run.csv", "500k", 500ull << 10, ""},
      {"run.csv", "500K", 500ull << 10, ""},
      {"run.csv", "100M", 100ull << 20, ""},
      {"run.csv", "1G", 1ull << 30, ""},
      {"run.csv", "4096", 4096, ""},
      {"run.csv", "4k", 4096, ""},
      {"run.csv", "4095", 0, "--log-max is at least 4k"},
      {"run.csv", "1k", 0, "--log-max is at least 4k"},
      {"run.csv", "", 0, "--log-max takes a size such as 500k, 100M or 1G, not ''"},
      {"run.csv", "M", 0, "not 'M'"},
      {"run.csv", "10x", 0, "not '10x'"},
      {"run.csv", "1.5G", 0, "not '1.5G'"},
      {"run.csv", "-1M", 0, "not '-1M'"},
      {"run.csv", "100MB", 0, "not '100MB'"},
      {"run.csv", "5Kk", 0, "not '5Kk'"},
      {"run.csv", "99999999999999999999", 0, "not '99999999999999999999'"},
      {"run.csv", "17179869184G", 0, "not '17179869184G'"},  // 2^64 bytes
      {none, "100M", 0, "--log-max goes with --log"},
  };
  for (const Case& c : cases) {
    const Result<ProgramOptions> checked =
        CheckOptions({std::nullopt, std::nullopt, c.log, false, false, c.logMax, std::nullopt});
    const std::string name = c.logMax.value_or("-");
    // A wanted size of zero marks a case that must be refused.
    EXPECT_EQ(static_cast<bool>(checked), c.bytes != 0) << name << ": " << checked.Reason();
    if (checked) {
      EXPECT_EQ(checked->logMaxBytes, c.bytes) << name;
    } else {
      EXPECT_NE(checked.Reason().find(c.reason), std::string::npos)
          << name << ": " << checked.Reason();
    }
  }
}

// WithOptionalValues rewrites the argument list before parsing. A bare --simulate becomes
// --simulate=nbe, and a bare --watch becomes --watch=. Arguments after "--" and longer names such
// as --simulatex are left as they are.
TEST(ProgramOptions, BareSimulateAndWatchGetTheirValues) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::vector<std::string> filled;
  };
  const Case cases[] = {
      {{}, {}},
      {{"--simulate"}, {"--simulate=nbe"}},
      {{"--simulate=rza"}, {"--simulate=rza"}},
      {{"-style", "Fusion", "--simulate"}, {"-style", "Fusion", "--simulate=nbe"}},
      {{"--", "--simulate"}, {"--", "--simulate"}},
      {{"--simulatex"}, {"--simulatex"}},
      // --watch takes the argument after it unless that is another option.
      {{"--watch"}, {"--watch="}},
      {{"--watch", "--trend"}, {"--watch=", "--trend"}},
      {{"--watch", "3:0,2,3"}, {"--watch", "3:0,2,3"}},
      {{"--watch", "drives.txt", "--trend"}, {"--watch", "drives.txt", "--trend"}},
  };
  for (const Case& c : cases) {
    // PrintToString names the failing argument list.
    EXPECT_EQ(WithOptionalValues(c.arguments), c.filled) << testing::PrintToString(c.arguments);
  }
}

// The same GivenOptions is changed step by step, so the order matters: --scan is set before the
// last check. "3:0,2,3" gives three entries at address 3 with NBE as the default type. A word that
// is not the short form becomes watchFile, and an empty value still turns watching on. A bad entry
// such as "3:99" is refused with a reason starting "--watch: ". Watching together with --scan is
// refused.
TEST(ProgramOptions, WatchTakesTheShortFormAFileOrNothing) {
  GivenOptions given;
  given.watch = "3:0,2,3";
  const auto shortForm = CheckOptions(given);
  ASSERT_TRUE(shortForm) << shortForm.Reason();
  EXPECT_TRUE(shortForm->watch);
  EXPECT_EQ(shortForm->watchEntries,
            (std::vector<WatchEntry>{
                {3, DriveType::kNbe, 0}, {3, DriveType::kNbe, 2}, {3, DriveType::kNbe, 3}}));
  given.watch = "drives.txt";
  EXPECT_EQ(CheckOptions(given)->watchFile, "drives.txt");
  given.watch = "";
  EXPECT_TRUE(CheckOptions(given)->watch);
  given.watch = "3:99";
  EXPECT_NE(CheckOptions(given).Reason().find("--watch: "), std::string::npos);
  given.scan = true;
  given.watch = "3:0";
  EXPECT_FALSE(CheckOptions(given));
}

// --mqtt takes a broker's address; --mqtt-ca and --mqtt-auth go with it, --headless needs a
// port named on the command line and something to watch, and goes with neither listing nor
// scanning.
TEST(ProgramOptions, BrokerAndHeadlessAndHowTheyGoTogether) {
  // Each case's label names it in failure messages, and a refusal is matched by a part of its
  // reason. The "3:rza:0,2" watch names its drive type between the address and the entries.
  struct Case {
    const char* label;
    GivenOptions given;
    std::string_view refusal;  // part of the reason; empty: taken
  };
  const std::string port = "/dev/ttyUSB0";
  const std::string url = "mqtt://broker/line3";
  const std::string tls = "mqtts://broker/line3";
  const std::string watch = "3:rza:0,2";
  const Case cases[] = {
      {"window and broker", {.mqtt = url}, ""},
      {"headless", {.port = port, .watch = watch, .headless = true}, ""},
      {"headless and broker", {.port = port, .watch = watch, .headless = true, .mqtt = url}, ""},
      {"headless simulated", {.simulate = "nbe", .watch = watch, .headless = true}, ""},
      {"headless watch file", {.port = port, .watch = "drives.txt", .headless = true}, ""},
      {"headless without watch", {.port = port, .headless = true}, "--headless needs --watch"},
      {"headless bare watch", {.port = port, .watch = "", .headless = true}, "needs --watch"},
      {"tls and authority", {.mqtt = tls, .mqttCa = "ca.pem"}, ""},
      {"credentials' file", {.mqtt = url, .mqttAuth = "auth"}, ""},
      {"bad address", {.mqtt = "broker/line3"}, "Hibás MQTT-cím"},
      {"authority without tls", {.mqtt = url, .mqttCa = "ca.pem"}, "mqtts://"},
      {"authority alone", {.mqttCa = "ca.pem"}, "mqtts://"},
      {"credentials alone", {.mqttAuth = "auth"}, "--mqtt-auth goes with --mqtt"},
      {"headless without port", {.headless = true, .mqtt = url}, "--headless needs --port"},
      {"headless listing", {.listPorts = true, .headless = true}, "--headless does not go"},
      {"headless scan", {.port = port, .scan = true, .headless = true}, "--headless does not go"},
      {"scan and broker", {.port = port, .scan = true, .mqtt = url}, "--mqtt goes with"},
      {"headless run", {.port = port, .run = "steps.txt", .headless = true}, "--headless goes"},
      {"run and broker", {.port = port, .run = "steps.txt", .mqtt = url}, ""},
  };
  // An accepted case carries over --headless, a broker only when --mqtt was given, and the CA and
  // credentials paths, or empty ones when absent.
  for (const Case& c : cases) {
    const Result<ProgramOptions> checked = CheckOptions(c.given);
    EXPECT_EQ(static_cast<bool>(checked), c.refusal.empty()) << c.label << ": " << checked.Reason();
    if (!checked) {
      EXPECT_NE(checked.Reason().find(c.refusal), std::string::npos) << c.label;
      continue;
    }
    EXPECT_EQ(checked->headless, c.given.headless) << c.label;
    EXPECT_EQ(checked->broker.has_value(), c.given.mqtt.has_value()) << c.label;
    EXPECT_EQ(checked->brokerCa, c.given.mqttCa.value_or("")) << c.label;
    EXPECT_EQ(checked->brokerAuthFile, c.given.mqttAuth.value_or("")) << c.label;
  }
  const auto checked = CheckOptions({.mqtt = "mqtt://10.0.0.5:1884/hall/line3"});
  ASSERT_TRUE(checked) << checked.Reason();
  EXPECT_EQ(*checked->broker, (BrokerUrl{false, "10.0.0.5", 1884, "hall/line3"}));
}

// Empty strings count as unset. DISPLAY or WAYLAND_DISPLAY alone is enough when no platform is
// named. A named xcb needs DISPLAY, and wayland needs its own variable. offscreen needs neither.
// Options after a colon, as in xcb:nograb, do not change the choice.
TEST(ProgramOptions, MissingDisplayIsFoundBeforeQtTriesIt) {
  struct Case {
    const char* platform;
    const char* display;
    const char* wayland;
    bool missing;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},      {"", "", "", true},
      {nullptr, ":0", nullptr, false},        {nullptr, nullptr, "wayland-0", false},
      {"xcb", nullptr, "wayland-0", true},    {"wayland", ":0", nullptr, true},
      {"offscreen", nullptr, nullptr, false}, {"xcb:nograb", ":1", nullptr, false},
  };
  for (const Case& c : cases) {
    // A non-empty reason means the display is missing; null pointers are printed as "-".
    EXPECT_EQ(!NoDisplayReason(c.platform, c.display, c.wayland).empty(), c.missing)
        << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-");
  }
}

}  // namespace
}  // namespace vfd
