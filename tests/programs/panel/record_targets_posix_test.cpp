// The real program's record onto targets that fail it: a device that is always full, a disk
// full at the start, a pipe nobody reads yet, a pipe whose reader leaves. The program goes on
// polling each time, says what happened once its window exists, and never dies of it; a plain
// file holds no half line. And a file name that is not UTF-8 is created as it was given.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "programs/panel/running_program.h"
#include "services/record/record_csv.h"
#include "services/record/record_texts.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;
using testing::CsvRow;
using testing::ParseCsv;
using testing::ReadWhole;

class Folder {
 public:
  Folder() {
    char name[] = "/tmp/record_targets_XXXXXX";
    if (mkdtemp(name) != nullptr) path_ = name;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Killed by the test, by nothing else.
void ExpectKilledByTheTest(RunningProgram& program) {
  EXPECT_TRUE(program.Kill()) << "it ended by itself: " << program.Error();
  EXPECT_TRUE(WIFSIGNALED(program.Status()) && WTERMSIG(program.Status()) == SIGKILL)
      << program.Error();
}

// Waits until the text read by `more` holds `rows` rows, or 30 s have passed.
template <typename More>
std::vector<CsvRow> WaitForRows(std::size_t rows, More more) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  std::string text = more();
  while (ParseCsv(text).size() < rows && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
    text = more();
  }
  return ParseCsv(text);
}

TEST(RecordTargets, ADeviceThatIsAlwaysFull) {
  RunningProgram program({"--simulate", "--log", "/dev/full"});
  ASSERT_TRUE(program.Started());
  EXPECT_TRUE(program.WaitForError(
      "drive-panel: a futási napló írása nem sikerült: /dev/full: megtelt a lemez\n"))
      << program.Error();
  ExpectKilledByTheTest(program);
}

TEST(RecordTargets, APipeWhoseReaderLeaves) {
  Folder folder;
  const std::string pipe = folder / "run.pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  RunningProgram program({"--simulate", "--log", pipe});
  ASSERT_TRUE(program.Started());
  std::string text;
  const auto rows = WaitForRows(4, [&] {
    char buffer[4096];
    const ssize_t n = read(reader, buffer, sizeof buffer);
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  });
  close(reader);
  ASSERT_GE(rows.size(), 4u) << program.Error();
  EXPECT_TRUE(
      program.WaitForError("drive-panel: a futási napló csövét már nem olvassa senki, a "
                           "napló véget ért: " +
                           pipe + "\n"))
      << program.Error();
  ExpectKilledByTheTest(program);
}

TEST(RecordTargets, APipeNobodyReadsYet) {
  Folder folder;
  const std::string pipe = folder / "run.pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  RunningProgram program({"--simulate", "--log", pipe});
  ASSERT_TRUE(program.Started());
  // Told from a tick of the window: the program did not wait for a reader to start.
  EXPECT_TRUE(
      program.WaitForError("drive-panel: a futási napló csövét még nem olvassa senki, a "
                           "napló akkor indul, amikor valaki olvasni kezdi: " +
                           pipe + "\n"))
      << program.Error();
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::string text;
  const auto rows = WaitForRows(4, [&] {
    char buffer[4096];
    const ssize_t n = read(reader, buffer, sizeof buffer);
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  });
  close(reader);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], "idő");
  EXPECT_EQ(rows[1][1], "0") << "the ticks from the start, kept until somebody read";
  ExpectKilledByTheTest(program);
}

TEST(RecordTargets, ADiskFullAtTheStartThenWithRoomAgain) {
  Folder folder;
  if (mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small filesystem here (needs root and CAP_SYS_ADMIN): "
                 << std::strerror(errno);
  }
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{folder.path()};
  const std::string filler = folder / "filler";
  const int fd = open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  close(fd);

  const std::string path = folder / "run.csv";
  RunningProgram program({"--simulate", "--log", path});
  ASSERT_TRUE(program.Started());
  EXPECT_TRUE(program.WaitForError("drive-panel: a futási napló írása nem sikerült: " + path +
                                   ": megtelt a lemez\n"))
      << program.Error();
  EXPECT_TRUE(program.Running());
  ASSERT_EQ(unlink(filler.c_str()), 0);
  const std::string again = "drive-panel: a futási napló írása újra sikerül: " + path;
  const std::optional<std::string> line = program.WaitForErrorLine(again);
  ASSERT_TRUE(line) << program.Error();
  // Whether ticks were lost meanwhile depends on how soon the room came: the record says
  // which, in the message and in its first row after the header.
  const bool lost = line->starts_with(again + ": kimaradt a naplóból ");
  ExpectKilledByTheTest(program);
  int cut = 0;
  const auto rows = ParseCsv(ReadWhole(path), &cut);
  EXPECT_EQ(cut, 0);
  ASSERT_GE(rows.size(), 2u);  // killed soon after: the header and what came first at least
  EXPECT_EQ(rows[0][0], "idő");
  if (lost) {
    EXPECT_TRUE(rows[1][kResultColumn].starts_with("kimaradt a naplóból "))
        << rows[1][kResultColumn];
  } else {
    EXPECT_EQ(rows[1][kResultColumn], "port megnyitása") << "a tick lost without a word";
  }
}

TEST(RecordTargets, AFileNameThatIsNotUtf8IsCreatedAsGiven) {
  Folder folder;
  const std::string name = "r\xE9sz.csv";  // Latin-2 "rész"
  RunningProgram program({"--simulate", "--log", folder / name});
  ASSERT_TRUE(program.Started());
  const auto rows = WaitForRows(2, [&] { return ReadWhole(folder / name); });
  EXPECT_GE(rows.size(), 2u) << program.Error();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{name});
  ExpectKilledByTheTest(program);
}

}  // namespace
}  // namespace vfd
