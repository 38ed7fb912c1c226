#pragma once
// The real program started as a user starts it, left running while the test watches what it
// says on standard error (and, when asked, on standard output), then killed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace vfd {

// Where its standard output goes: the test's own, a pipe the test reads, a device that is
// always full, as a full disk is, or a terminal nobody reads, as a stalled ssh session's.
enum class ProgramOutput { kInherited, kPiped, kFull, kUnreadTerminal };

class RunningProgram {
  static constexpr std::string_view kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY",
                                                           "QT_QPA_PLATFORM"};

 public:
  // Starts it with these arguments, on the offscreen platform; else (`offscreen` false)
  // without a display at all, as a service or a script on a server starts it: the variables
  // that would give it one are left out of its environment.
  explicit RunningProgram(std::vector<std::string> arguments, bool offscreen = true,
                          ProgramOutput output = ProgramOutput::kInherited)
      : RunningProgram(VFD_DRIVE_PANEL, std::move(arguments), offscreen, output) {}
  // Another program of ours (the gateway) started so.
  RunningProgram(std::string program, std::vector<std::string> arguments, bool offscreen,
                 ProgramOutput output = ProgramOutput::kInherited) {
    arguments.insert(arguments.begin(), std::move(program));
    if (offscreen) arguments.insert(arguments.end(), {"-platform", "offscreen"});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view name(*variable, std::strcspn(*variable, "="));
      if (offscreen || std::find(std::begin(kDisplayVariables), std::end(kDisplayVariables),
                                 name) == std::end(kDisplayVariables)) {
        envp.push_back(*variable);
      }
    }
    envp.push_back(nullptr);
    if (output == ProgramOutput::kUnreadTerminal) {
      terminal_ = posix_openpt(O_RDWR | O_NOCTTY);
      if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) return;
    }
    int err[2];
    int out[2] = {-1, -1};
    if (pipe(err) != 0 || (output == ProgramOutput::kPiped && pipe(out) != 0)) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    if (output == ProgramOutput::kPiped) {
      posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
      posix_spawn_file_actions_addclose(&actions, out[0]);
    } else if (output == ProgramOutput::kFull) {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    } else if (output == ProgramOutput::kUnreadTerminal) {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, ptsname(terminal_),
                                       O_WRONLY | O_NOCTTY, 0);
    }
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    errFd_ = err[0];
    if (out[1] >= 0) close(out[1]);
    outFd_ = out[0];
  }
  ~RunningProgram() {
    if (pid_ > 0) Kill();
    CloseError();
    CloseOutput();
    if (terminal_ >= 0) close(terminal_);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  // Its process while it runs, for what /proc tells of it.
  pid_t Pid() const { return pid_; }

  // Reads standard error until it holds `part`, the program ends, or 30 s have passed.
  bool WaitForError(std::string_view part) {
    return ReadUntil([&] { return error_.find(part) != std::string::npos; });
  }
  // The same for a whole line that begins with `start`: the line, without its end.
  std::optional<std::string> WaitForErrorLine(std::string_view start) {
    const auto line = [&]() -> std::optional<std::string> {
      const std::size_t at = error_.find(start);
      const std::size_t end = at == std::string::npos ? at : error_.find('\n', at);
      if (end == std::string::npos) return std::nullopt;
      return error_.substr(at, end - at);
    };
    ReadUntil([&] { return line().has_value(); });
    return line();
  }
  const std::string& Error() const { return error_; }

  // With a piped output: reads it until it holds `lines` lines, the program ends, or 30 s
  // have passed.
  bool WaitForOutputLines(std::size_t lines) {
    return ReadUntil([&] {
      return static_cast<std::size_t>(std::count(output_.begin(), output_.end(), '\n')) >= lines;
    });
  }
  const std::string& Output() const { return output_; }
  // The pipe's room, made as small as the system allows: a reader that stops reading is
  // soon behind.
  void ShrinkOutputPipe() { fcntl(outFd_, F_SETPIPE_SZ, 0); }
  // The reader of standard error, or of the output, goes away, as `| head -1` does.
  void CloseError() { CloseReader(errFd_); }
  void CloseOutput() { CloseReader(outFd_); }

  // Whether it still runs; once it has ended, how (its wait status).
  bool Running() {
    if (pid_ <= 0) return false;
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    return true;
  }
  int Status() const { return status_; }
  // Waits for its end, at most 30 s; false when it still runs.
  bool WaitForEnd() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !Running();
  }

  // Sends it a signal; true when it was still running.
  bool Signal(int signal) { return Running() && kill(pid_, signal) == 0; }

  // Ends it the hard way, as a power cut would; true when it was still running.
  bool Kill() {
    if (!Running()) return false;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    pid_ = -1;
    return true;
  }

 private:
  // Reads standard error and a piped output, whichever has bytes, until `done`, an end of
  // either, or 30 s.
  template <typename Done>
  bool ReadUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      pollfd ready[2] = {{errFd_, POLLIN, 0}, {outFd_, POLLIN, 0}};
      if (poll(ready, 2, 100) <= 0) continue;
      char buffer[4096];
      bool ended = false;
      for (auto [i, into] : {std::pair{0, &error_}, std::pair{1, &output_}}) {
        if (ready[i].revents == 0) continue;
        const ssize_t n = read(ready[i].fd, buffer, sizeof buffer);
        if (n <= 0) ended = true;
        if (n > 0) into->append(buffer, static_cast<std::size_t>(n));
      }
      if (ended) break;
    }
    return done();
  }
  static void CloseReader(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }

  int terminal_ = -1;  // the unread terminal's master
  pid_t pid_ = -1;
  int errFd_ = -1;
  int outFd_ = -1;
  std::string error_;
  std::string output_;
  int status_ = 0;
};

}  // namespace vfd
