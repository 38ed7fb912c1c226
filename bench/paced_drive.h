#pragma once
// The simulated drive paced as a 38400-baud line on a pseudo-terminal, served by a thread of
// its own, and the real window ticking on its line: what the benchmarks at the wire's pace
// share.

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/serial/line.h"
#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "ui/window/tform1.h"

namespace vfd {

// The paced drive on a pseudo-terminal, served by a thread; it notes when each request came.
class PacedDrive {
  using Clock = std::chrono::steady_clock;

 public:
  explicit PacedDrive(bool halfDuplex, bool silent = false,
                      std::chrono::microseconds turnaround = std::chrono::microseconds(100)) {
    auto line = sim::DriveLine::NewPseudoTerminal();
    if (!line) return;
    line_.emplace(std::move(*line));
    sim::ServerOptions options;
    options.pacing = {.baud = kLineBaud, .turnaround = turnaround, .halfDuplex = halfDuplex};
    if (silent) options.faults.silentAfter = 0;
    options.exchangeLog = [this](const std::string&) {
      std::lock_guard lock(mutex_);
      arrivals_.push_back(Clock::now());
    };
    server_.emplace(line_->fd(), sim::DriveConfig{.logLimit = 0}, options);
    serving_ = std::jthread([this](std::stop_token stop) { server_->Run(stop); });
  }
  ~PacedDrive() {
    serving_.request_stop();
    if (serving_.joinable()) serving_.join();
  }
  bool Ok() const { return server_.has_value(); }
  const std::string& Path() const { return line_->path(); }
  sim::Server& Server() { return *server_; }
  std::vector<Clock::time_point> Arrivals() {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }

 private:
  std::optional<sim::DriveLine> line_;
  std::optional<sim::Server> server_;
  std::mutex mutex_;
  std::vector<Clock::time_point> arrivals_;
  std::jthread serving_;
};

// The window on the drive's line, ticking at the interval, as the operator sets it.
inline std::unique_ptr<TForm1> TickingWindow(const std::string& path, int intervalMs) {
  auto form = std::make_unique<TForm1>(FormOptions{path, ","}, [](const OpenFailure&) {});
  form->show();
  form->Edit1->setText(QString::number(intervalMs));
  form->CheckBoxN(35)->setChecked(true);
  if (!QTest::qWaitFor([&] { return form->Logic().State().tickCounter >= 5; }, 5000)) return {};
  return form;
}

}  // namespace vfd
