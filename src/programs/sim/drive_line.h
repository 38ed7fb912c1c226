#pragma once
// The simulator's end of the cable: a new pseudo-terminal whose other end the panel opens
// by path, or an existing serial device.

#include <string>

#include "core/base/result.h"

namespace vfd::sim {

class DriveLine {
 public:
  // A new pseudo-terminal in raw mode. The simulator keeps one descriptor of the slave
  // side open itself, so the raw settings stay put and reads on the master do not fail
  // while no panel has the slave open.
  static Result<DriveLine> NewPseudoTerminal();
  // A serial device (or another terminal) opened in raw mode at 38400 baud, 8N1.
  static Result<DriveLine> OpenDevice(const std::string& path);

  DriveLine(DriveLine&& other) noexcept;
  DriveLine& operator=(DriveLine&& other) noexcept;
  DriveLine(const DriveLine&) = delete;
  DriveLine& operator=(const DriveLine&) = delete;
  ~DriveLine() { Close(); }

  int fd() const { return fd_; }  // non-blocking; -1 once closed
  // The path the panel opens: the slave device of a pseudo-terminal, or the device itself.
  const std::string& path() const { return path_; }
  // Pulls the plug: the panel's side sees the line hang up.
  void Close();

 private:
  DriveLine(int fd, int slaveHold, std::string path)
      : fd_(fd), slaveHold_(slaveHold), path_(std::move(path)) {}

  int fd_ = -1;
  int slaveHold_ = -1;
  std::string path_;
};

}  // namespace vfd::sim
