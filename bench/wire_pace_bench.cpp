// The panel at the wire's pace: the real window (offscreen, or under an X server when
// QT_QPA_PLATFORM=xcb) ticking on its own timer against the simulated drive paced as a
// 38400-baud line, in this process on a thread of its own.
// BM_Exchanges/interval/halfDuplex/silent/turnaround: exchanges a second (replies decoded), the
// share of ticks whose reply was decoded, ticks a second, the window thread's processor time per
// tick (ticks, waits and painting; the drive's thread not counted) and its share of a core;
// requests lost to a collision on the two-wire line.
// BM_TickSpread/interval/load: the spread of tick periods as the drive sees them (the time
// between requests arriving), idle (load 0), with both cores kept busy (1), or with 50 000
// lines already in each log (2).
// BM_StartToFirstFrame: from starting the program to the first request frame on the line,
// and the program's memory then.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/serial/line.h"
#include "paced_drive.h"
#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "ui/window/tform1.h"
#include "window_bench_support.h"

namespace vfd {
namespace {

using Clock = std::chrono::steady_clock;

// The processor time of the calling thread: the window's, without the drive's thread.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Exchanges(benchmark::State& bench) {
  const int interval = static_cast<int>(bench.range(0));
  PacedDrive drive(bench.range(1) != 0, bench.range(2) != 0,
                   std::chrono::microseconds(bench.range(3)));
  if (!drive.Ok()) return bench.SkipWithError("no pseudo-terminal");
  auto form = TickingWindow(drive.Path(), interval);
  if (!form) return bench.SkipWithError("the window does not tick");
  const PollState& state = form->Logic().State();
  // The drive turns the setpoint into a rising value, so the labels change every tick.
  form->TrackBar1->setValue(5000);
  form->CheckBoxN(1)->setChecked(true);
  constexpr int kWindowMs = 3000;
  double ticks = 0, replies = 0, cpu = 0, wall = 0;
  const std::uint64_t collisionsBefore = drive.Server().Collisions();
  std::vector<double> periods;
  for (auto _ : bench) {
    const std::size_t from = drive.Arrivals().size();
    const std::uint32_t ticks0 = state.tickCounter, replies0 = state.replyCounter;
    const double cpu0 = ThreadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    RunEventLoop(kWindowMs);
    wall += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    cpu += ThreadCpuSeconds() - cpu0;
    ticks += state.tickCounter - ticks0;
    replies += state.replyCounter - replies0;
    const auto arrivals = drive.Arrivals();
    for (std::size_t i = from + 1; i < arrivals.size(); ++i) {
      periods.push_back(
          std::chrono::duration<double, std::milli>(arrivals[i] - arrivals[i - 1]).count());
    }
  }
  bench.counters["median_period_ms"] = Percentile(periods, 0.5);
  bench.counters["p99_period_ms"] = Percentile(periods, 0.99);
  bench.counters["exchanges_per_s"] = replies / wall;
  bench.counters["decoded_share"] = ticks > 0 ? replies / ticks : 0;
  bench.counters["ticks_per_s"] = ticks / wall;
  bench.counters["cpu_us_per_tick"] = ticks > 0 ? cpu / ticks * 1e6 : 0;
  bench.counters["core_share"] = cpu / wall;
  bench.counters["collisions"] =
      static_cast<double>(drive.Server().Collisions() - collisionsBefore);
}
BENCHMARK(BM_Exchanges)
    ->ArgNames({"interval_ms", "half_duplex", "silent", "turnaround_us"})
    ->ArgsProduct({{100, 20, 10, 9, 8, 5, 2, 1}, {0, 1}, {0}, {0}})
    ->ArgsProduct({{100, 20, 10, 9, 8, 5, 2, 1}, {1}, {0}, {100}})
    ->ArgsProduct({{100, 20, 10, 1}, {1}, {1}, {100}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_TickSpread(benchmark::State& bench) {
  const int interval = static_cast<int>(bench.range(0));
  const int load = static_cast<int>(bench.range(1));
  PacedDrive drive(true);
  if (!drive.Ok()) return bench.SkipWithError("no pseudo-terminal");
  auto form = TickingWindow(drive.Path(), interval);
  if (!form) return bench.SkipWithError("the window does not tick");
  if (load == 2) {
    for (int i = 0; i < 50000; ++i) {
      form->Memo1->appendPlainText(QString("02 30 34 35 34 30 31 30 32 30 30 3F %1").arg(i));
      form->Memo2->appendPlainText(QString("02 30 35 37 34 30 31 30 32 30 31 3F %1").arg(i));
    }
  }
  std::atomic<bool> spin = load == 1;
  std::vector<std::jthread> busy;
  for (int i = 0; spin && i < 2; ++i) {
    busy.emplace_back([&spin] {
      volatile unsigned long n = 0;
      while (spin.load(std::memory_order_relaxed)) n = n + 1;
    });
  }
  const qint64 windowMs = interval >= 100 ? 10000 : 4000;
  for (auto _ : bench) {
    const std::size_t from = drive.Arrivals().size();
    QElapsedTimer clock;
    clock.start();
    RunEventLoop(static_cast<int>(windowMs));
    const auto arrivals = drive.Arrivals();
    std::vector<double> periods;
    for (std::size_t i = from + 1; i < arrivals.size(); ++i) {
      periods.push_back(
          std::chrono::duration<double, std::milli>(arrivals[i] - arrivals[i - 1]).count());
    }
    bench.counters["periods"] = static_cast<double>(periods.size());
    bench.counters["median_ms"] = Percentile(periods, 0.5);
    bench.counters["p99_ms"] = Percentile(periods, 0.99);
    bench.counters["max_ms"] = Percentile(periods, 1.0);
  }
  spin = false;
}
BENCHMARK(BM_TickSpread)
    ->ArgNames({"interval_ms", "load"})
    ->ArgsProduct({{100, 10, 1}, {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_StartToFirstFrame(benchmark::State& bench) {
  double seconds = 0;
  long rss = 0;
  for (auto _ : bench) {
    auto line = sim::DriveLine::NewPseudoTerminal();
    if (!line) return bench.SkipWithError("no pseudo-terminal");
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      execl(VFD_DRIVE_PANEL, VFD_DRIVE_PANEL, "--port", line->path().c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    pollfd p{line->fd(), POLLIN, 0};
    const bool framed = poll(&p, 1, 10000) > 0;
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    rss = ResidentKiB("/proc/" + std::to_string(child) + "/status");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!framed) return bench.SkipWithError("no frame from the program");
  }
  bench.counters["start_to_first_frame_ms"] =
      seconds / static_cast<double>(bench.iterations()) * 1e3;
  bench.counters["rss_at_first_frame_KiB"] = static_cast<double>(rss);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vfd
