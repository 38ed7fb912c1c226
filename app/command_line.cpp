#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <utility>

#include "app/build_version.h"
#include "panel/form_description.h"
#include "widgets/qt_text.h"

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
  QCommandLineOption made(QtText(option.name), QtText(option.description),
                          QtText(option.valueName));
  if (hidden) made.setFlags(QCommandLineOption::HiddenFromHelp);
  return made;
}

// Both kinds of option are known to the parser; --help-all shows the toolkit's too.
void AddOptions(QCommandLineParser& parser, bool showToolkitOptions) {
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral("Opens the drive commissioning panel."));
  parser.addHelpOption();
  parser.addVersionOption();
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
  return "Usage: " + std::string(kProgramName) +
         " [--port DEVICE [--latency MS] | --simulate[=nbe|rza]] [--trend]\n"
         "       [--log FILE [--log-max SIZE]]\n"
         "       [toolkit options]\n"
         "       " +
         std::string(kProgramName) + " --list-ports | --scan [--port DEVICE]\n" +
         help.mid(help.indexOf('\n') + 1).toStdString();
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
  if (!parser.parse(list)) return BadArgument(Bytes(parser.errorText()));
  if (!parser.positionalArguments().isEmpty()) {
    return BadArgument("unexpected argument '" + Bytes(parser.positionalArguments().first()) + "'");
  }
  if (parser.isSet(QStringLiteral("help-all"))) return Show(HelpText(true));
  if (parser.isSet(QStringLiteral("help"))) return Show(HelpText(false));
  if (parser.isSet(QStringLiteral("version"))) return Show(VersionText());

  const Result<ProgramOptions> checked = CheckOptions(
      {Value(parser, kPortOption), Value(parser, kSimulateOption), Value(parser, kLogOption),
       parser.isSet(QtText(kListPortsOption)), parser.isSet(QtText(kScanOption)),
       Value(parser, kLogMaxOption), Value(parser, kLatencyOption)});
  if (!checked) return BadArgument(checked.Reason());
  CommandLine run;
  run.options = *checked;
  run.options.trend = parser.isSet(QtText(kTrendOption));
  run.platform = Value(parser, kPlatformOption);
  run.display = Value(parser, kDisplayOption);
  return run;
}

}  // namespace vfd
