// drive-panel --run: a test sequence run by the real program without a display, against the
// demo drive or a simulated drive on a pseudo-terminal. The exit code tells the verdict, a
// line per step goes to standard output, and the report lands in the folder given.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/panel/run_commands.h"
#include "programs/panel/running_program.h"
#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "util/file_contents.h"
#include "util/program_run.h"
#include "util/pty_pair.h"
#include "util/small_tmpfs.h"

namespace vfd {
namespace {

namespace fs = std::filesystem;

class UnattendedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("sequence-run-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (serving_.joinable()) {
      serving_.request_stop();
      serving_.join();
    }
    fs::remove_all(folder_);
  }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // A simulated drive on a pseudo-terminal: the port to give.
  std::string Drive(sim::DriveConfig config, sim::ServerOptions options = {}) {
    auto line = sim::DriveLine::NewPseudoTerminal();
    EXPECT_TRUE(line) << line.Reason();
    line_ = std::move(*line);
    server_ = std::make_unique<sim::Server>(line_->fd(), config, std::move(options));
    serving_ = std::jthread([server = server_.get()](std::stop_token stop) { server->Run(stop); });
    return line_->path();
  }

  // Run without a display: neither variable is set.
  ProgramRun Run(std::vector<std::string> arguments) {
    return RunProgramAt(VFD_DRIVE_PANEL, arguments,
                        {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
  }

  static std::size_t Occurrences(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }

  std::string Report() const {
    QFile file(QString::fromStdString((folder_ / "report" / "jelentes.html").string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  }

  fs::path folder_;
  std::optional<sim::DriveLine> line_;
  std::unique_ptr<sim::Server> server_;
  std::jthread serving_;
};

// The manual's examples pass against the demo drive, with every file of the report.
TEST_F(UnattendedRun, TheExamplesPassAgainstTheDemoDrive) {
  for (const char* example : {"felfutas.txt", "iranyvaltas.txt"}) {
    SCOPED_TRACE(example);
    const fs::path report = folder_ / "report";
    const ProgramRun run =
        Run({"--simulate", "--run", std::string(VFD_SEQUENCES) + "/" + example, "--report",
             report.string(), "--operator", "Kiss Péter", "--serial", "SN-42"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("MEGFELELT"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("nem felelt meg"), std::string::npos) << run.out;
    for (const char* file : {"jelentes.html", "jelentes.pdf", "futas.csv"}) {
      EXPECT_GT(fs::file_size(report / file), 0u) << file;
    }
    const std::string html = Report();
    for (const char* part : {"Kiss Péter", "SN-42", example, "NBE/NBK/NBT"}) {
      EXPECT_NE(html.find(part), std::string::npos) << part;
    }
    fs::remove_all(report);
  }
}

TEST_F(UnattendedRun, ADriveThatFallsShortFailsWithTheStepAndItsValueInTheReport) {
  const std::string port = Drive({.rampHzPerSecond = 2});
  const std::string sequence = Write("rampa.txt",
                                     "alapjel 30 Hz\n"
                                     "be 1\n"
                                     "vár amíg frekvencia >= 29,5 Hz legfeljebb 1 s\n"
                                     "ki 1\n");
  const ProgramRun run =
      Run({"--port", port, "--run", sequence, "--report", (folder_ / "report").string()});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("3. sor  vár amíg frekvencia >= 29,5 Hz legfeljebb 1 s: nem felelt meg"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("NEM FELELT MEG"), std::string::npos) << run.out;
  // The report reads as XML and names the failed step with what was measured.
  const std::string html = Report();
  QXmlStreamReader reader(QByteArray::fromStdString(html));
  while (!reader.atEnd()) reader.readNext();
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_NE(html.find("nem felelt meg"), std::string::npos);
  EXPECT_NE(html.find("utoljára"), std::string::npos);
  EXPECT_NE(html.find("nem futott"), std::string::npos);  // the step after it
  // The start went off before the program ended.
  const auto requests = server_->Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const sim::Request& r) {
    return !r.IsAnalog() && r.Number() == 1 && !r.IsOn();
  }));
  EXPECT_FALSE(server_->WithModelAt(1, [](sim::DriveModel& d) { return d.IsRunning(); }));
}

TEST_F(UnattendedRun, AFaultOfTheDriveAbortsWithTheReasonInTheReportAndTheStopOnTheWire) {
  const std::string port = Drive({.rampHzPerSecond = 50, .tripAtHz = 10.0});
  const std::string sequence = Write("hiba.txt",
                                     "alapjel 30 Hz\n"
                                     "be 1\n"
                                     "vár amíg frekvencia >= 29,5 Hz legfeljebb 5 s\n"
                                     "ki 1\n");
  const ProgramRun run =
      Run({"--port", port, "--run", sequence, "--report", (folder_ / "report").string()});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("MEGSZAKÍTVA: A hajtás hibát jelzett"), std::string::npos) << run.out;
  const std::string html = Report();
  EXPECT_NE(html.find("MEGSZAKÍTVA"), std::string::npos);
  EXPECT_NE(html.find("Túlfrekvencia"), std::string::npos);
  EXPECT_NE(html.find("megszakítva"), std::string::npos);  // the step that ran
  // After the start: the start off and the stop on.
  const auto requests = server_->Requests();
  const auto start = std::find_if(requests.begin(), requests.end(), [](const sim::Request& r) {
    return !r.IsAnalog() && r.Number() == 1 && r.IsOn();
  });
  ASSERT_NE(start, requests.end());
  for (const auto& [number, on] : {std::pair{1u, false}, std::pair{8u, true}}) {
    EXPECT_TRUE(std::any_of(start, requests.end(),
                            [&](const sim::Request& r) {
                              return !r.IsAnalog() && r.Number() == number && r.IsOn() == on;
                            }))
        << number << on;
  }
}

// Repeats `depth` deep around a step.
std::string Nested(int depth, const std::string& inside) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "ismétel 1\n";
  text += inside;
  for (int i = 0; i < depth; ++i) text += "vége\n";
  return text;
}

bool IsUtf8(const std::string& text) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  [[maybe_unused]] const QString decoded = decoder.decode(QByteArrayView(text));
  return !decoder.hasError();
}

// The output lost under the run: the reader of its pipe going away (`| head -2`), a full disk,
// a reader that stops reading. The lines are lost, never the run: it goes on to its end,
// stops the drive it started, exits as it would have, and each record says which stream lost
// lines and why.
TEST_F(UnattendedRun, GoesOnToItsStopAndItsExitWhateverBecomesOfItsOutput) {
  const std::string port = Drive({.rampHzPerSecond = 100});
  // It starts the drive and leaves it running: the end of the run stops it. The comments
  // give it more lines than a small pipe holds.
  std::string text = "be 1\nalapjel 20 Hz\n";
  for (int i = 0; i < 30; ++i) text += "megjegyzés " + std::string(300, 'x') + "\n";
  const std::string sequence = Write("pipe.txt", text + "vár 300 ms\n");

  enum class Reader { kReadsAll, kLeavesAfterTwoLines, kNone, kStopsReading };
  const auto run = [&](ProgramOutput output, Reader reader) {
    const fs::path record = folder_ / "run.csv";
    const fs::path report = folder_ / "report";
    fs::remove_all(report);
    const std::size_t before = server_->Requests().size();
    RunningProgram program(
        {"--port", port, "--run", sequence, "--log", record.string(), "--report", report.string()},
        true, output);
    EXPECT_TRUE(program.Started());
    if (reader == Reader::kStopsReading) program.ShrinkOutputPipe();
    if (reader == Reader::kReadsAll) program.WaitForOutputLines(SIZE_MAX);
    if (reader == Reader::kLeavesAfterTwoLines) {
      EXPECT_TRUE(program.WaitForOutputLines(2)) << program.Output();
      EXPECT_NE(program.Output().find("pipe.txt: 33 lépés\n  1. sor  be 1"), std::string::npos)
          << program.Output();
      program.CloseOutput();
    }
    EXPECT_TRUE(program.WaitForEnd()) << "still running";
    EXPECT_TRUE(WIFEXITED(program.Status())) << "ended by signal " << WTERMSIG(program.Status());
    // The start, then the stop, on the wire.
    const auto requests = server_->Requests();
    const auto start = std::find_if(requests.begin() + before, requests.end(), [](const auto& r) {
      return !r.IsAnalog() && r.Number() == 1 && r.IsOn();
    });
    EXPECT_NE(start, requests.end());
    EXPECT_TRUE(std::any_of(start, requests.end(), [](const sim::Request& r) {
      return !r.IsAnalog() && r.Number() == static_cast<unsigned>(kStopBox) && r.IsOn();
    }));
    return std::tuple{WEXITSTATUS(program.Status()), testing::ReadWhole(record),
                      testing::ReadWhole(report / "futas.csv")};
  };

  const auto [expectedCode, wholeRecord, wholeReportRecord] =
      run(ProgramOutput::kPiped, Reader::kReadsAll);
  EXPECT_EQ(expectedCode, 0);
  EXPECT_EQ(wholeRecord.find("sorai elvesznek"), std::string::npos);
  // Both records say that the stop went out before the end.
  for (const std::string& closed : {wholeRecord, wholeReportRecord}) {
    EXPECT_NE(closed.find("kilépés: a leállítás kiment"), std::string::npos) << closed;
  }

  const struct {
    const char* what;
    ProgramOutput output;
    Reader reader;
    std::string_view note;
  } cases[] = {
      {"| head -2", ProgramOutput::kPiped, Reader::kLeavesAfterTwoLines,
       "a szabványos kimenet sorai elvesznek: senki sem olvassa"},
      {"> /dev/full", ProgramOutput::kFull, Reader::kNone,
       "a szabványos kimenet sorai elvesznek: megtelt a lemez"},
      {"a reader that stops reading", ProgramOutput::kPiped, Reader::kStopsReading,
       "a szabványos kimenet sorai elvesznek: az olvasója lemaradt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [code, record, reportRecord] = run(c.output, c.reader);
    EXPECT_EQ(code, expectedCode);
    for (const std::string& closed : {record, reportRecord}) {
      EXPECT_EQ(Occurrences(closed, c.note), 1u) << closed;
      EXPECT_TRUE(closed.ends_with(";\"a napló vége\";;;;;;;\r\n"))
          << closed.substr(closed.size() - std::min<std::size_t>(closed.size(), 300));
    }
  }
}

TEST_F(UnattendedRun, ASequenceThatCannotRunExitsWithTwoAndSendsNothing) {
  testing::PtyPair wire;
  struct Case {
    std::string text;
    std::string port;
    std::string says;
  };
  const std::string tooDeep = "hibas.txt:17:1: hiba: túl mély ismétlés: legfeljebb 16 ismétlés";
  const std::vector<Case> cases{
      {"be 1\nvár 2 óra\n", wire.path(), "hibas.txt:2:7: hiba:"},
      {"be 1\nbe \"Nincs ilyen\"\n", wire.path(), "hibas.txt: 2. sor: nincs ilyen parancs"},
      {"be 1\n", (folder_ / "no-such-port").string(), "no-such-port"},
      // 1.02 MB, under the file's bound: it once overflowed the stack.
      {Nested(60000, "be 1\n"), wire.path(), tooDeep},
      {Nested(17, "be 1\n"), wire.path(), tooDeep},
      // Latin-2 bytes are shown by their codes, the message stays UTF-8.
      {"be 1\n\xE9rt\xE9k 0\n", wire.path(),
       "hibas.txt:2:1: hiba: ismeretlen lépés: „\\xE9rt\\xE9k”"},
      {"be \"Start Kapcsol\xF3\"\n", wire.path(),
       "hibas.txt: 1. sor: nincs ilyen parancs: „Start Kapcsol\\xF3”"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string sequence = Write("hibas.txt", c.text);
    const ProgramRun run = Run({"--port", c.port, "--run", sequence});
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_TRUE(IsUtf8(run.err)) << run.err;
  }
  // Not a byte reached the line.
  pollfd fd{wire.master(), POLLIN, 0};
  EXPECT_EQ(poll(&fd, 1, 0), 0);
}

// A short run that passes on the demo drive: a record of a few kilobytes, a page of about
// 40 KiB, a PDF of about 90 KiB.
constexpr const char* kShortRun = "érték frekvencia\nvár 1 s\n";

// A disk that fills up before the PDF is whole: the run passed, but the report is missing,
// which exit code 3 says; no part of the PDF is left under its name. A small tmpfs where it
// may be mounted; everywhere a limit on the size of a file (`ulimit -f`, in 512-byte blocks)
// that the page fits under and the PDF does not.
TEST_F(UnattendedRun, AReportThatDoesNotFitOnTheDiskExitsWithThreeAndLeavesNoFileOfItsName) {
  const std::string sequence = Write("rovid.txt", kShortRun);
  const fs::path tmpfsFolder = folder_ / "kicsi";
  testing::SmallTmpfs disk(tmpfsFolder, 64 << 10);
  const struct {
    const char* name;
    fs::path folder;
    const char* limit;  // of a file's size, in blocks; none when empty
    const char* cause;
    bool possible;
  } cases[] = {
      {"a full tmpfs", tmpfsFolder / "jelentes", "", "megtelt a lemez", disk.Mounted()},
      {"a limit on a file's size", folder_ / "korlat", "96", "túl nagy a fájl", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.possible) continue;
    std::vector<std::string> arguments{"--simulate", "--run", sequence, "--report",
                                       c.folder.string()};
    if (*c.limit != '\0') {
      // The signal of a file grown past the limit is ignored: the write fails instead.
      arguments.insert(
          arguments.begin(),
          {"-c", std::string("trap '' XFSZ; ulimit -f ") + c.limit + "; exec \"$0\" \"$@\"",
           VFD_DRIVE_PANEL});
    }
    const ProgramRun run = RunProgramAt(*c.limit != '\0' ? "/bin/sh" : VFD_DRIVE_PANEL, arguments,
                                        {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    EXPECT_NE(run.out.find("MEGFELELT"), std::string::npos) << run.out;
    const std::string pdf = (c.folder / "jelentes.pdf").string();
    EXPECT_NE(run.err.find("A jelentés fájlja nem írható: " + pdf + ": " + c.cause),
              std::string::npos)
        << run.err;
    // The page written whole before it stays; nothing else is left.
    EXPECT_EQ(testing::FolderNames(c.folder),
              (std::vector<std::string>{"futas.csv", "jelentes.html"}));
    const std::string html = testing::ReadWhole(c.folder / "jelentes.html");
    EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
  }
}

// A folder that cannot hold the report is named for its cause before the first frame: the run
// does not start (exit code 2) and not a byte reaches the line.
TEST_F(UnattendedRun, AReportFolderThatCannotBeUsedIsNamedForItsCauseAndNothingIsSent) {
  testing::PtyPair wire;
  const std::string sequence = Write("be.txt", "be 1\n");
  const fs::path file = folder_ / "fájl";
  std::ofstream(file) << "nem mappa";
  testing::SmallTmpfs readOnly(folder_ / "ro", 64 << 10, testing::SmallTmpfs::Access::kReadOnly);
  const struct {
    const char* name;
    fs::path folder;
    const char* says;
    bool possible;
  } cases[] = {
      {"a file", file, "ez nem mappa", true},
      {"a read-only disk", readOnly.Path() / "jelentes", "csak olvasható a lemez",
       readOnly.Mounted()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.possible) continue;
    const ProgramRun run =
        Run({"--port", wire.path(), "--run", sequence, "--report", c.folder.string()});
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_NE(
        run.err.find("A jelentés mappája nem hozható létre: " + c.folder.string() + ": " + c.says),
        std::string::npos)
        << run.err;
  }
  pollfd fd{wire.master(), POLLIN, 0};
  EXPECT_EQ(poll(&fd, 1, 0), 0);
}

// Each run into the same folder keeps the earlier ones' files as they were, under names of its
// own that its report's header and its last lines give.
TEST_F(UnattendedRun, EachRunIntoTheSameFolderKeepsTheEarlierOnes) {
  const std::string sequence = Write("rovid.txt", kShortRun);
  const fs::path report = folder_ / "report";
  std::vector<std::pair<fs::path, std::string>> earlier;  // each file of the runs before
  for (const std::string suffix : {"", "-2", "-3"}) {
    SCOPED_TRACE(suffix);
    const ProgramRun run = Run({"--simulate", "--run", sequence, "--report", report.string()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const fs::path html = report / ("jelentes" + suffix + ".html");
    const fs::path pdf = report / ("jelentes" + suffix + ".pdf");
    const fs::path record = report / ("futas" + suffix + ".csv");
    EXPECT_NE(run.out.find(html.string() + "\n" + pdf.string() + "\n"), std::string::npos)
        << run.out;
    EXPECT_NE(testing::ReadWhole(html).find(record.filename().string()), std::string::npos);
    for (const auto& [path, contents] : earlier)
      EXPECT_EQ(testing::ReadWhole(path), contents) << path;
    for (const fs::path& path : {html, pdf, record}) {
      EXPECT_GT(fs::file_size(path), 0u) << path;
      earlier.emplace_back(path, testing::ReadWhole(path));
    }
  }
  EXPECT_EQ(testing::FolderNames(report).size(), 9u);
}

// Repeats as deep as they may go run, and a step's line is printed whole: a NUL in a note
// shown as \x00 rather than cutting the line, a Latin-2 byte by its code; the report the same.
TEST_F(UnattendedRun, AStepAtTheDeepestRepeatRunsAndItsLineIsPrintedWhole) {
  using namespace std::string_literals;
  const std::string sequence =
      Write("megjegyzes.txt", Nested(16, "megjegyzés A\0B felp\xF6rg\xF6tt\n"s));
  const fs::path report = folder_ / "report";
  const ProgramRun run = Run({"--simulate", "--run", sequence, "--report", report.string()});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::string shown = "A\\x00B felp\\xF6rg\\xF6tt";
  EXPECT_NE(run.out.find("  17. sor  megjegyzés " + shown + " (1. menet): kész"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(" – " + shown + "\n"), std::string::npos) << run.out;
  EXPECT_TRUE(IsUtf8(run.out)) << run.out;
  const std::string html = Report();
  QXmlStreamReader reader(QByteArray::fromStdString(html));
  while (!reader.atEnd()) reader.readNext();
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_NE(html.find("megjegyzés " + shown), std::string::npos);
}

// Whether "Stop" went on at the drive after the first frame that started it.
bool StoppedAfterItsStart(const std::vector<sim::Request>& requests, unsigned startBox) {
  const auto start = std::find_if(requests.begin(), requests.end(), [&](const sim::Request& r) {
    return !r.IsAnalog() && r.Number() == startBox && r.IsOn();
  });
  return start != requests.end() && std::any_of(start, requests.end(), [](const sim::Request& r) {
           return !r.IsAnalog() && r.Number() == static_cast<unsigned>(kStopBox) && r.IsOn();
         });
}

// A drive started by a pulse, which no box shows once its 2 s are over, and silent by the
// end (its state unknown): the run still stops it before it ends.
TEST_F(UnattendedRun, ADriveStartedByAPulseIsStoppedWhenTheRunEnds) {
  sim::ServerOptions options;
  options.faults.silentAfter = 10;
  const std::string port = Drive({}, std::move(options));
  const std::string sequence = Write("impulzus.txt", "impulzus \"Start Nyomógomb\"\nvár 3 s\n");
  const ProgramRun run = Run({"--port", port, "--run", sequence});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(StoppedAfterItsStart(server_->Requests(), 2));
}

// A second signal while the stop goes out on the way out leaves it to end: the start's off and
// the stop are on the wire all the same.
TEST_F(UnattendedRun, ASecondSignalDuringTheStopDoesNotCutItShort) {
  const std::string port = Drive({});
  const std::string sequence = Write("be.txt", "be \"Start Kapcsoló\"\nvár 10 s\n");
  RunningProgram program({"--port", port, "--run", sequence}, true, ProgramOutput::kPiped);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitForOutputLines(2)) << program.Output();  // the count and the switch
  ASSERT_TRUE(program.Signal(SIGINT));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  program.Signal(SIGINT);
  ASSERT_TRUE(program.WaitForEnd()) << "still running";
  const auto requests = server_->Requests();
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const sim::Request& r) {
    return !r.IsAnalog() && r.Number() == 1 && !r.IsOn();
  })) << "the start's off";
  EXPECT_TRUE(StoppedAfterItsStart(requests, 1));
}

// Standard output on a terminal that nobody reads (a stalled ssh session): its lines are lost,
// never the run, which ends with its stop on the wire.
TEST_F(UnattendedRun, GoesOnToItsStopWhenItsTerminalIsNeverRead) {
  const std::string port = Drive({});
  std::string text = "be 1\n";
  for (int i = 0; i < 200; ++i) text += "megjegyzés " + std::string(300, 'x') + "\n";
  const std::string sequence = Write("terminal.txt", text + "vár 300 ms\n");
  RunningProgram program({"--port", port, "--run", sequence}, true, ProgramOutput::kUnreadTerminal);
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(program.WaitForEnd()) << "held by its terminal";
  ASSERT_TRUE(WIFEXITED(program.Status())) << "ended by signal " << WTERMSIG(program.Status());
  EXPECT_EQ(WEXITSTATUS(program.Status()), 0) << program.Error();
  EXPECT_TRUE(StoppedAfterItsStart(server_->Requests(), 1));
}

}  // namespace
}  // namespace vfd
