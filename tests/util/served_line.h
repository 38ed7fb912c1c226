#pragma once
// Simulated drives on one new pseudo-terminal, as on an RS-485 bus, served by a thread of
// their own for as long as the line lives. POSIX only (the simulator's server).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"

namespace vfd::testing {

class ServedLine {
 public:
  // Fails the running test (and serves nothing) when no pseudo-terminal can be had.
  explicit ServedLine(const std::vector<sim::DriveConfig>& drives) {
    auto line = sim::DriveLine::NewPseudoTerminal();
    if (!line) {
      ADD_FAILURE() << line.Reason();
      return;
    }
    line_ = std::move(*line);
    server_ = std::make_unique<sim::Server>(line_->fd(), drives.front());
    for (std::size_t i = 1; i < drives.size(); ++i) server_->AddDrive(drives[i]);
    serving_ = std::jthread([server = server_.get()](std::stop_token stop) { server->Run(stop); });
  }
  ~ServedLine() { StopServing(); }
  ServedLine(const ServedLine&) = delete;
  ServedLine& operator=(const ServedLine&) = delete;

  // The device the panel opens.
  std::string Path() const { return line_ ? line_->path() : std::string(); }
  std::vector<sim::Request> Requests() const {
    return server_ ? server_->Requests() : std::vector<sim::Request>{};
  }
  // The drives fall silent and the line stays as it is.
  void StopServing() {
    if (!serving_.joinable()) return;
    serving_.request_stop();
    serving_.join();
  }
  // Pulls the plug: the panel's side sees the line hang up.
  void PullOut() {
    StopServing();
    if (line_) line_->Close();
  }

 private:
  std::optional<sim::DriveLine> line_;
  std::unique_ptr<sim::Server> server_;
  std::jthread serving_;  // last: stopped first
};

}  // namespace vfd::testing
