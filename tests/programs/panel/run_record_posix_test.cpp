// The run record of the real program: a file that cannot be created stops it before it
// starts; one that can holds every tick up to the moment the program is killed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "programs/panel/program_run.h"
#include "services/record/record_csv.h"
#include "services/record/record_texts.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;
using testing::CsvRow;
using testing::ParseCsv;
using testing::ReadWhole;

// "2026-12-15T09:42:17.123+01:00": local time, whose offset mktime knows.
std::chrono::system_clock::time_point ParseTime(const std::string& text) {
  std::tm local{};
  local.tm_isdst = -1;
  std::istringstream in(text);
  in >> std::get_time(&local, "%Y-%m-%dT%H:%M:%S");
  const int millis = std::stoi(text.substr(20, 3));
  return std::chrono::system_clock::from_time_t(std::mktime(&local)) +
         std::chrono::milliseconds(millis);
}

TEST(RunRecordProgram, AFileThatCannotBeCreatedStopsTheProgramWithOneLine) {
  const ProgramRun run =
      RunProgram({"--simulate", "--log", "/nonexistent-dir/run.csv", "-platform", "offscreen"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "drive-panel: a futási napló nem hozható létre: /nonexistent-dir/run.csv: nincs "
            "ilyen mappa\n");
}

TEST(RunRecordProgram, KilledTheRecordHoldsEveryTickUpToTheLastSecond) {
  char name[] = "/tmp/killed_run_XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string path = name;
  std::vector<std::string> arguments{VFD_DRIVE_PANEL, "--simulate", "--log", path,
                                     "-platform",     "offscreen"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  // Some accepted replies on record, then the plug pulled without warning.
  constexpr std::size_t kRows = 25;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (ParseCsv(ReadWhole(path)).size() < kRows && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  const auto killedAt = std::chrono::system_clock::now();
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));

  int cut = 0;
  const std::vector<CsvRow> rows = ParseCsv(ReadWhole(path), &cut);
  std::remove(path.c_str());
  EXPECT_EQ(cut, 0) << "no line written by halves";
  ASSERT_GE(rows.size(), kRows);
  int accepted = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), kRecordColumns.size());
    EXPECT_EQ(rows[i][1], std::to_string(i - 1)) << "every tick, in order";
    if (rows[i][kResultColumn] == "elfogadva") ++accepted;
  }
  EXPECT_GE(accepted, static_cast<int>(kRows) - 4);
  // The last line is from the last second before the kill: nothing waited in a buffer.
  const auto last = ParseTime(rows.back()[0]);
  EXPECT_LE(last, killedAt);
  EXPECT_GE(last, killedAt - 1s) << rows.back()[0];
}

}  // namespace
}  // namespace vfd
