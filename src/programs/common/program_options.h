#pragma once
// What the program's command line means, apart from the toolkit that parses it: the
// options with their texts, the check of their values, and whether a window can be
// opened at all.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/result.h"
#include "engine/watch/watch_entry.h"
#include "services/mqtt/broker_url.h"
#include "services/record/rotation.h"

namespace vfd {

struct ProgramOptions {
  std::string portName = "COM1";
  // --port was given: it wins over the port remembered from the last run.
  bool portGiven = false;
  // Demo mode: a simulated drive of this type ("nbe" or "rza") on a new pseudo-terminal
  // stands at the other end of the line; empty for a real port.
  std::string simulate;
  // The trend window of the reported value opens with the panel.
  bool trend = false;
  // The run record's file; empty for none. It turns over to a new file at this size.
  std::string logPath;
  std::uint64_t logMaxBytes = kDefaultRecordFileBytes;
  // Instead of the window: list the machine's serial ports, or find the drives on the port.
  bool listPorts = false;
  bool scan = false;
  // The watch table opens with the panel, with these entries, or with those of the file.
  bool watch = false;
  std::vector<WatchEntry> watchEntries;
  std::string watchFile;
  // What a device server on the network adds to a reply's time; none: measured at connecting.
  std::optional<std::chrono::milliseconds> latency = std::nullopt;
  // A test sequence: opened in the test window, or run unattended with its report written
  // into reportDir (none when empty); the operator and the drive's serial go into the report.
  std::string sequenceFile;
  std::string runFile;
  std::string reportDir;
  std::string operatorName;
  std::string driveSerial;
  // No window: the poll cycle runs unattended, its events on standard error (the journal).
  bool headless = false;
  // The values go to this broker too; the authority's file for mqtts, the credentials' file.
  std::optional<BrokerUrl> broker = std::nullopt;
  std::string brokerCa = {};
  std::string brokerAuthFile = {};
};

// The program's own options as given: values absent and switches false when not given.
struct GivenOptions {
  std::optional<std::string> port = std::nullopt;
  std::optional<std::string> simulate = std::nullopt;
  std::optional<std::string> log = std::nullopt;
  bool listPorts = false;
  bool scan = false;
  std::optional<std::string> logMax = std::nullopt;
  std::optional<std::string> watch = std::nullopt;  // empty when given bare
  std::optional<std::string> latency = std::nullopt;
  std::optional<std::string> sequence = std::nullopt;
  std::optional<std::string> run = std::nullopt;
  std::optional<std::string> report = std::nullopt;
  std::optional<std::string> operatorName = std::nullopt;
  std::optional<std::string> serial = std::nullopt;
  bool headless = false;
  std::optional<std::string> mqtt = std::nullopt;
  std::optional<std::string> mqttCa = std::nullopt;
  std::optional<std::string> mqttAuth = std::nullopt;
};

// An option as --help shows it: its name without dashes, the name of its value (empty
// for a switch) and what it does.
struct OptionText {
  std::string_view name;
  std::string_view valueName;
  std::string_view description;
};

inline constexpr std::string_view kPortOption = "port";
inline constexpr std::string_view kSimulateOption = "simulate";
inline constexpr std::string_view kDefaultSimulatedType = "nbe";
inline constexpr std::string_view kTrendOption = "trend";
inline constexpr std::string_view kLogOption = "log";
inline constexpr std::string_view kLogMaxOption = "log-max";
inline constexpr std::string_view kListPortsOption = "list-ports";
inline constexpr std::string_view kScanOption = "scan";
inline constexpr std::string_view kWatchOption = "watch";
inline constexpr std::string_view kLatencyOption = "latency";
inline constexpr std::string_view kSequenceOption = "sequence";
inline constexpr std::string_view kRunOption = "run";
inline constexpr std::string_view kReportOption = "report";
inline constexpr std::string_view kOperatorOption = "operator";
inline constexpr std::string_view kSerialOption = "serial";
inline constexpr std::string_view kHeadlessOption = "headless";
inline constexpr std::string_view kMqttOption = "mqtt";
inline constexpr std::string_view kMqttCaOption = "mqtt-ca";
inline constexpr std::string_view kMqttAuthOption = "mqtt-auth";
// The most --latency takes: no request goes out while a reply is due, and a longer wait would
// keep the operator's commands from the line too long.
inline constexpr std::chrono::milliseconds kMostLatency{2000};

inline constexpr std::array kProgramOptions{
    OptionText{kPortOption, "DEVICE",
               "Talk to the drive through DEVICE (for example /dev/ttyUSB0) instead of COM1 "
               "(/dev/ttyS0); tcp://HOST:PORT reaches a serial device server whose line is set "
               "to 38400 8N1, rfc2217://HOST:PORT one that the panel sets itself."},
    OptionText{kLatencyOption, "MS",
               "Wait MS milliseconds more for each reply, for a device server on the network "
               "(0 to 2000); without it, the network's round trip measured when connecting."},
    OptionText{kSimulateOption, "nbe|rza",
               "Demo: talk to a simulated drive of that type on a new pseudo-terminal (and "
               "to one of the other type at address 2); --simulate alone means nbe "
               "(NBE/NBK/NBT)."},
    OptionText{kTrendOption, "",
               "Open the trend window of the reported value as well (also from the right-click "
               "menu of the reply)."},
    OptionText{kLogOption, "FILE",
               "Record every tick in FILE (CSV: time, frame sent, reply and what became of "
               "it), and each time the drive falls silent or answers again."},
    OptionText{kLogMaxOption, "SIZE",
               "Start a new record file when FILE would grow past SIZE: bytes, or with k, M or "
               "G (500k, 100M, 1G; at least 4k; 100M when not given). The filled files keep "
               "their order as FILE.1, FILE.2, ... (run.1.csv); the newest 9 are kept."},
    OptionText{kWatchOption, "FILE|ADDRESS:PARAMETERS",
               "Open the watch table as well (also from the right-click menu of the reply, or "
               "F9), with the entries of FILE, or of the short form: 3:0,2,3 watches parameters "
               "0, 2 and 3 of the drive at address 3; 11:rza:0 names the type; groups are "
               "parted by ';'. --watch alone opens it empty."},
    OptionText{kSequenceOption, "FILE",
               "Open the test window as well (also from the right-click menu of the reply), with "
               "the test sequence of FILE."},
    OptionText{kRunOption, "FILE",
               "Run the test sequence of FILE without a window, print a line per step and exit: "
               "0 when every check held, 1 when one did not or the run was aborted, 2 when it "
               "could not run, 3 when it ran but its report is missing."},
    OptionText{kReportOption, "DIR",
               "With --run: write the report (HTML and PDF) and the run record into DIR."},
    OptionText{kOperatorOption, "NAME", "With --run or --sequence: the operator in the report."},
    OptionText{kSerialOption, "TEXT",
               "With --run or --sequence: the drive's serial number in the report."},
    OptionText{kMqttOption, "URL",
               "Publish every accepted value, the selected drive's and the watched ones, to the "
               "MQTT broker at mqtt://HOST[:PORT]/PREFIX (mqtts:// for TLS), retained, on "
               "PREFIX/ADDRESS/PARAMETER; the link's events on PREFIX/status. Nothing is "
               "subscribed: no command comes in over the network."},
    OptionText{kMqttCaOption, "FILE",
               "With mqtts://: the authority that signed the broker's certificate (without it, "
               "those the system trusts)."},
    OptionText{kMqttAuthOption, "FILE",
               "The broker's user name and password from FILE, which only its owner may read: "
               "user:password, or the two on two lines; else from DRIVE_PANEL_MQTT_USER and "
               "DRIVE_PANEL_MQTT_PASSWORD."},
    OptionText{kHeadlessOption, "",
               "Run without a window, for a service: poll the values of --watch on --port, and "
               "nothing else, publish them to --mqtt, and write each event of the link, the port "
               "and the broker as a line on standard error; no command goes out, and SIGTERM "
               "ends it at once."},
    OptionText{kListPortsOption, "", "List the machine's serial ports and exit."},
    OptionText{kScanOption, "",
               "Find the drives on the port (addresses 1 to 16), print them and exit: 0 when "
               "one answered, 1 when none did."},
};

// The toolkit's own options, which its application object takes out of the command line.
// The program has to know them before that object exists: the display is checked first,
// and -platform and -display take part in that check.
inline constexpr std::string_view kPlatformOption = "platform";
inline constexpr std::string_view kDisplayOption = "display";
inline constexpr std::array kToolkitOptions{
    OptionText{kPlatformOption, "NAME[:OPTIONS]",
               "Platform plugin of the toolkit: xcb, wayland, offscreen, ..."},
    OptionText{"platformpluginpath", "PATH", "Where to look for platform plugins."},
    OptionText{"platformtheme", "NAME", "Platform theme."},
    OptionText{"plugin", "NAME", "Loads an input plugin."},
    OptionText{"style", "STYLE", "Widget style, for example Fusion or Windows."},
    OptionText{"stylesheet", "FILE", "Style sheet for the widgets."},
    OptionText{"widgetcount", "", "Counts the widgets left at exit."},
    OptionText{"reverse", "", "Lays the window out from right to left."},
    OptionText{"qwindowgeometry", "GEOMETRY", "Geometry of the first window."},
    OptionText{"qwindowtitle", "TITLE", "Title of the first window."},
    OptionText{"qwindowicon", "FILE", "Icon of the first window."},
    OptionText{"session", "ID", "Restores the session with this identifier."},
    OptionText{kDisplayOption, "DISPLAY", "X display to open (xcb)."},
    OptionText{"geometry", "GEOMETRY", "Geometry of the first window (xcb)."},
};

// The arguments after the program name with every bare --simulate given its value, and every
// --watch followed by no value given an empty one: the toolkit's parser knows no option whose
// value may be left out.
std::vector<std::string> WithOptionalValues(std::span<const std::string_view> arguments);

// Checks the values of the program's own options and how they go together.
Result<ProgramOptions> CheckOptions(const GivenOptions& given);

// Why no window can be shown with this platform plugin (-platform, else QT_QPA_PLATFORM),
// X display (-display, else DISPLAY) and WAYLAND_DISPLAY, each null when unset; empty
// when it may well be.
std::string NoDisplayReason(const char* platform, const char* display, const char* wayland);

}  // namespace vfd
