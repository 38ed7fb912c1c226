#include "programs/common/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>
#include <utility>

#include "engine/panel/form_description.h"
#include "programs/common/build_version.h"
#include "programs/common/program_texts.h"
#include "services/core_loop/qt_text.h"

namespace vfd {

namespace {

// The caption ends with the form's version.
constexpr std::string_view kFormVersion = kFormCaption.substr(kFormCaption.rfind(' ') + 1);

// The arguments go through the parser one byte a character, so that every value comes back
// as it was given: a file or device name need not be UTF-8, and must reach the system byte
// for byte (the toolkit's conversions of local names put U+FFFD in place of such bytes).
QString Argument(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& argument) {
  return argument.toLatin1().toStdString();
}

QCommandLineOption Option(const OptionText& option, bool hidden) {
  // The tables' texts are literals: their data ends in a zero.
  QCommandLineOption made(
      QtText(option.name), ProgramText(option.description.data()),
      option.valueName.empty() ? QString() : ProgramText(option.valueName.data()));
  if (hidden) made.setFlags(QCommandLineOption::HiddenFromHelp);
  return made;
}

// Both kinds of option are known to the parser; --help-all shows the toolkit's too.
void AddOptions(QCommandLineParser& parser, bool showToolkitOptions) {
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(ProgramText("Opens the drive commissioning panel."));
  // Our own help and version options: the toolkit's describe themselves in its texts, which
  // it cannot translate before the application object exists.
  parser.addOption({{"h", "help"}, ProgramText("Show these options and exit.")});
  parser.addOption({"help-all", ProgramText("Show these options and the toolkit's and exit.")});
  parser.addOption({{"v", "version"}, ProgramText("Show the version and exit.")});
  for (const OptionText& option : kProgramOptions) parser.addOption(Option(option, false));
  for (const OptionText& option : kToolkitOptions) {
    parser.addOption(Option(option, !showToolkitOptions));
  }
}

// The parser names the program only when an application object exists, which it does
// not yet: the first line is ours.
std::string HelpText(bool showToolkitOptions) {
  QCommandLineParser parser;
  AddOptions(parser, showToolkitOptions);
  const QString help = parser.helpText();
  // The parser's heading of the options is the toolkit's word: ours replaces it.
  QString options = help.mid(help.indexOf('\n') + 1);
  options.replace(QStringLiteral("Options:"), ProgramText("Options:"));
  const QString program = QtText(kProgramName);
  return (ProgramText("Usage: %1 [--port DEVICE [--latency MS] | --simulate[=nbe|rza]] [--trend]\n"
                      "       [--log FILE [--log-max SIZE]] [--watch [FILE|ADDRESS:PARAMETERS]]\n"
                      "       [--sequence FILE [--operator NAME] [--serial TEXT]]\n"
                      "       [--mqtt URL [--mqtt-ca FILE] [--mqtt-auth FILE]] [toolkit options]\n"
                      "       %1 [--port DEVICE | --simulate[=nbe|rza]] --run FILE [--report DIR]\n"
                      "       [--operator NAME] [--serial TEXT] [--log FILE] [--watch ...]\n"
                      "       %1 --headless --port DEVICE --watch FILE|ADDRESS:PARAMETERS\n"
                      "       [--log FILE] [--mqtt URL [--mqtt-ca FILE] [--mqtt-auth FILE]]\n"
                      "       %1 --list-ports | --scan [--port DEVICE]\n")
              .arg(program) +
          options)
      .toStdString();
}

// Why the parser refused the command line, in the user's language: the parser's own words
// are the toolkit's English.
std::string ParseError(const QCommandLineParser& parser) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    return ProgramText("unknown option: %1").arg(unknown.join(QStringLiteral(", "))).toStdString();
  }
  static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
  static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'\\.$"));
  const QString error = parser.errorText();
  if (const auto match = missing.match(error); match.hasMatch()) {
    return ProgramText("%1 needs a value").arg(match.captured(1)).toStdString();
  }
  if (const auto match = unexpected.match(error); match.hasMatch()) {
    return ProgramText("%1 takes no value").arg(match.captured(1)).toStdString();
  }
  return Bytes(error);
}

std::optional<std::string> Value(const QCommandLineParser& parser, std::string_view name) {
  if (!parser.isSet(QtText(name))) return std::nullopt;
  return Bytes(parser.value(QtText(name)));
}

CommandLine Show(std::string text) {
  CommandLine shown;
  shown.outcome = CommandLine::Outcome::kShow;
  shown.text = std::move(text);
  return shown;
}

CommandLine BadArgument(const std::string& reason) {
  CommandLine bad;
  bad.outcome = CommandLine::Outcome::kBadArgument;
  bad.text = reason + "\n" + HelpText(false);
  return bad;
}

}  // namespace

std::string VersionText() {
  return std::string(kProgramName) + " " + std::string(kBuildVersion) + " (form " +
         std::string(kFormVersion) + ")\n";
}

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  QStringList list{QtText(kProgramName)};
  for (const std::string& argument : WithOptionalValues(arguments)) {
    list.append(Argument(argument));
  }
  QCommandLineParser parser;
  AddOptions(parser, false);
  if (!parser.parse(list)) return BadArgument(ParseError(parser));
  if (!parser.positionalArguments().isEmpty()) {
    return BadArgument(
        ProgramTextWith("unexpected argument '%1'", Bytes(parser.positionalArguments().first())));
  }
  if (parser.isSet(QStringLiteral("help-all"))) return Show(HelpText(true));
  if (parser.isSet(QStringLiteral("help"))) return Show(HelpText(false));
  if (parser.isSet(QStringLiteral("version"))) return Show(VersionText());

  const Result<ProgramOptions> checked = CheckOptions(
      {Value(parser, kPortOption), Value(parser, kSimulateOption), Value(parser, kLogOption),
       parser.isSet(QtText(kListPortsOption)), parser.isSet(QtText(kScanOption)),
       Value(parser, kLogMaxOption), Value(parser, kWatchOption), Value(parser, kLatencyOption),
       Value(parser, kSequenceOption), Value(parser, kRunOption), Value(parser, kReportOption),
       Value(parser, kOperatorOption), Value(parser, kSerialOption),
       parser.isSet(QtText(kHeadlessOption)), Value(parser, kMqttOption),
       Value(parser, kMqttCaOption), Value(parser, kMqttAuthOption)});
  if (!checked) return BadArgument(checked.Reason());
  if (checked->headless && parser.isSet(QtText(kTrendOption))) {
    return BadArgument(ProgramTextUtf8("--trend goes with the window only"));
  }
  CommandLine run;
  run.options = *checked;
  run.options.trend = parser.isSet(QtText(kTrendOption));
  run.platform = Value(parser, kPlatformOption);
  run.display = Value(parser, kDisplayOption);
  return run;
}

}  // namespace vfd
