/*
 * Starts the program under test as a child process with an edited environment, captures its
 * standard output and error through two pipes, and reports its exit code. RunProgram first builds
 * argv and envp, then spawns the child with file actions that send its output into the pipes. It
 * polls both pipes until each reaches end of file, or until 30 s pass with nothing to read, and
 * finally reaps the child.
 */
#pragma once
// Runs the real program as a user runs it and collects what it prints.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace vfd {

struct ProgramRun {
  // Stays -1 when the spawn failed or the child did not exit normally.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the program with these arguments and with the environment less `unset` and with
// the NAME=VALUE entries of `set`, and collects what it prints until it exits.
inline ProgramRun RunProgram(const std::vector<std::string>& arguments,
                             const std::vector<std::string_view>& unset = {},
                             const std::vector<std::string>& set = {}) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    bool keep = true;
    for (const std::string_view name : unset)
      keep = keep && !text.starts_with(std::string(name) + "=");
    for (const std::string& given : set) {
      // An entry of `set` replaces an inherited variable of the same name, since its text up to
      // and including '=' is the prefix matched; e.g. "TZ=UTC0" drops an inherited "TZ=...".
      keep = keep && !text.starts_with(given.substr(0, given.find('=') + 1));
    }
    if (keep) environment.emplace_back(text);
  }
  environment.insert(environment.end(), set.begin(), set.end());
  std::vector<char*> argv{const_cast<char*>(VFD_DRIVE_PANEL)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // envp points into the strings of `environment`, so that vector must not change until the spawn.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int out[2];
  int err[2];
  EXPECT_EQ(pipe(out), 0);
  EXPECT_EQ(pipe(err), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write ends so that read returns 0 once the child has exited and its
  // copies are closed.
  close(out[1]);
  close(err[1]);
  ProgramRun run;
  std::array<pollfd, 2> fds{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
  std::array<std::string*, 2> into{&run.out, &run.err};
  // If the spawn failed, no pipe is read.
  int open = spawned == 0 ? 2 : 0;
  // A poll that waits 30 s with nothing ready ends the loop with `open` still above 0.
  while (open > 0 && poll(fds.data(), fds.size(), 30000) > 0) {
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        // End of file or a read error retires that pipe, and poll ignores it from then on because
        // its descriptor is negative.
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  EXPECT_EQ(open, 0) << "the program did not end";
  int status = 0;
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  return run;
}

}  // namespace vfd
