// A program's start and memory, seen from outside as a user starts it: from the exec to the
// first request byte on the pseudo-terminal given to it, then the simulated drive (paced as a
// 38400-baud two-wire line) answers for a few seconds, and the program's resident memory is
// read from /proc (VmRSS now, VmHWM its peak), with the requests a second it sent and its
// share of a core meanwhile. One run; one line of name=value figures on standard output.
//   program_start_bench [--poll-seconds S] [--window] -- PROGRAM ARGUMENT...
// In the arguments {port} becomes the pseudo-terminal, {watch} a watch file naming the drive's
// state and frequency values, {mqtt} the address of Debian's mosquitto started on a free port
// of the loopback. With --window the program runs on the offscreen platform; otherwise the
// display is taken away (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM), as a service runs.
// bench/before_after.py runs it in turns for two builds.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/serial/line.h"
#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "util/message_broker.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kWatched = "1:nbe:0,2,3,9,10,11,12,13\n";
constexpr auto kFirstFrameLimit = std::chrono::seconds(10);
constexpr auto kExitLimit = std::chrono::seconds(10);

struct Arguments {
  double pollSeconds = 5;
  bool window = false;
  std::vector<std::string> command;
};

std::optional<Arguments> Parse(int argc, char** argv) {
  Arguments parsed;
  int i = 1;
  for (; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    const std::string_view name = argv[i];
    if (name == "--window") {
      parsed.window = true;
    } else if (name == "--poll-seconds" && i + 1 < argc) {
      parsed.pollSeconds = std::atof(argv[++i]);
    } else {
      return std::nullopt;
    }
  }
  for (++i; i < argc; ++i) parsed.command.emplace_back(argv[i]);
  if (parsed.command.empty() || parsed.pollSeconds <= 0) return std::nullopt;
  return parsed;
}

void Replace(std::string& text, std::string_view placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

// The parent's environment, a settings folder of the run's own, and the display as asked.
std::vector<std::string> ChildEnvironment(bool window, const std::string& config) {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    bool keep = !text.starts_with("XDG_CONFIG_HOME=") && !text.starts_with("QT_QPA_PLATFORM=");
    if (!window)
      keep = keep && !text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=");
    if (keep) kept.emplace_back(text);
  }
  kept.push_back("XDG_CONFIG_HOME=" + config);
  if (window) kept.emplace_back("QT_QPA_PLATFORM=offscreen");
  return kept;
}

pid_t Spawn(std::vector<std::string> command, std::vector<std::string> environment) {
  std::vector<char*> argv;
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  // What it prints would only slow it down on a terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// A field of /proc/PID/status in KiB; 0 when it cannot be read.
long StatusKiB(pid_t pid, std::string_view field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(field)) return std::atol(line.c_str() + field.size());
  }
  return 0;
}

// User and system time of the process so far, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 0; i < 11; ++i) fields >> field;  // state .. cmajflt
  long user = 0, system = 0;
  fields >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// SIGTERM, and a SIGKILL if that does not end it in time; false when it had to be killed.
bool End(pid_t pid) {
  kill(pid, SIGTERM);
  const auto limit = Clock::now() + kExitLimit;
  while (Clock::now() < limit) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return false;
}

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = Parse(argc, argv);
  if (!arguments) {
    std::fprintf(stderr,
                 "usage: %s [--poll-seconds S] [--window] -- PROGRAM ARGUMENT...\n"
                 "  {port}, {watch} and {mqtt} in the arguments are the run's own\n",
                 argv[0]);
    return 2;
  }
  auto line = vfd::sim::DriveLine::NewPseudoTerminal();
  if (!line) {
    std::fprintf(stderr, "no pseudo-terminal: %s\n", line.Reason().c_str());
    return 1;
  }
  char folder[] = "/tmp/program_start_XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string watchFile = std::string(folder) + "/watch.txt";
  std::ofstream(watchFile) << kWatched;

  std::unique_ptr<vfd::testing::MessageBroker> broker;
  std::vector<std::string> command = arguments->command;
  for (std::string& argument : command) {
    if (argument.find("{mqtt}") != std::string::npos && !broker) {
      broker = std::make_unique<vfd::testing::MessageBroker>();
      if (!broker->Missing().empty()) {
        std::fprintf(stderr, "%s\n", broker->Missing().c_str());
        return 1;
      }
    }
    Replace(argument, "{port}", line->path());
    Replace(argument, "{watch}", watchFile);
    if (broker) Replace(argument, "{mqtt}", broker->Url("bench"));
  }

  const auto start = Clock::now();
  const pid_t child = Spawn(command, ChildEnvironment(arguments->window, folder));
  if (child < 0) {
    std::fprintf(stderr, "cannot start %s\n", command.front().c_str());
    return 1;
  }
  // In slices, so that a program that refuses its arguments is told at once.
  bool framed = false;
  int status = 0;
  while (!framed && Clock::now() - start < kFirstFrameLimit) {
    pollfd p{line->fd(), POLLIN, 0};
    framed = poll(&p, 1, 50) > 0;
    if (!framed && waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "%s ended (%s %d) before its first request\n", command.front().c_str(),
                   WIFEXITED(status) ? "exit" : "signal",
                   WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
      return 1;
    }
  }
  const double firstFrameMs = Milliseconds(Clock::now() - start);
  const long firstFrameKiB = StatusKiB(child, "VmRSS:");
  if (!framed) {
    End(child);
    std::fprintf(stderr, "no request from %s within %lld s\n", command.front().c_str(),
                 static_cast<long long>(kFirstFrameLimit.count()));
    return 1;
  }

  // The drive answers from the first request on, which is still unread.
  std::atomic<long> requests = 0;
  vfd::sim::ServerOptions options;
  options.pacing = {.baud = vfd::kLineBaud, .halfDuplex = true};
  options.exchangeLog = [&requests](const std::string&) { ++requests; };
  vfd::sim::Server server(line->fd(), vfd::sim::DriveConfig{.logLimit = 0}, options);
  std::jthread serving([&server](std::stop_token stop) { server.Run(stop); });

  // A second to settle (the port's first exchanges, the broker's connect), then measured.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long requests0 = requests;
  const double cpu0 = CpuSeconds(child);
  const auto from = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(arguments->pollSeconds));
  const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
  const double cpu = CpuSeconds(child) - cpu0;
  const long sent = requests - requests0;
  const long rssKiB = StatusKiB(child, "VmRSS:");
  const long hwmKiB = StatusKiB(child, "VmHWM:");
  const auto ending = Clock::now();
  const bool ended = End(child);
  const double exitMs = Milliseconds(Clock::now() - ending);
  serving.request_stop();
  serving.join();
  std::filesystem::remove_all(folder);

  std::printf(
      "start_to_first_frame_ms=%.1f rss_at_first_frame_KiB=%ld rss_KiB=%ld hwm_KiB=%ld "
      "requests_per_s=%.2f core_share_pct=%.2f sigterm_to_exit_ms=%.1f\n",
      firstFrameMs, firstFrameKiB, rssKiB, hwmKiB, static_cast<double>(sent) / seconds,
      100 * cpu / seconds, exitMs);
  if (!ended) std::fprintf(stderr, "SIGTERM did not end it within 10 s: killed\n");
  return ended ? 0 : 1;
}
