// What the trend and the watch table cost while open: the real window (offscreen unless
// QT_QPA_PLATFORM says otherwise) ticking at 100 ms against the demo mode's two simulated drives
// (`--simulate`, paced as the two-wire line), with N watch entries (the eight values of
// drive 1 and of drive 2 in `Entries`) and the trend and the table each open or not, as
// `drive-panel --simulate [--trend] [--watch ...]` would show them. The program has no way to
// watch values with the table closed; this benchmark does, so that the table's own cost
// stands apart from the cost of watching (each watched reply is a new line in both logs).
// BM_OpenWindows/entries:N/trend:T/table:W: the window thread's share of a core (ticks,
// refreshes, painting) and the whole process's (the drives' thread too), over 20 s.
#include <benchmark/benchmark.h>

#include <QTest>
#include <ctime>

#include "programs/common/simulated_drive.h"
#include "ui/trend/trend_window.h"
#include "ui/window/tform1.h"
#include "ui/window/watch_window.h"
#include "window_bench_support.h"

namespace vfd {
namespace {

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Eight values of each drive: what changes on a standing drive and what does not.
std::vector<WatchEntry> Entries(int count) {
  constexpr std::uint8_t kParameters[] = {0, 2, 3, 9, 10, 11, 12, 13};
  std::vector<WatchEntry> entries;
  for (int i = 0; i < count; ++i) {
    const bool second = i >= count / 2;
    entries.push_back({static_cast<std::uint8_t>(second ? SimulatedDrive::kSecondAddress : 1),
                       second ? DriveType::kRza : DriveType::kNbe,
                       kParameters[i % std::size(kParameters)]});
  }
  return entries;
}

void BM_OpenWindows(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const bool trendOpen = bench.range(1) != 0;
  const bool tableOpen = bench.range(2) != 0;
  auto drive = SimulatedDrive::Start(sim::DriveType::kNbe);
  if (!drive) return bench.SkipWithError(drive.Reason().c_str());
  TForm1 form(FormOptions{(*drive)->Path(), ","}, [](const OpenFailure&) {});
  form.Logic().SelectDriveType(DriveType::kNbe);
  TrendWindow* trend =
      AttachTrend(*form.Label2, ",", std::bind_front(&MainForm::AddTickObserver, &form.Logic()));
  WatchWindow* watch = AttachWatch(*form.Label2, form.Logic().Watched(), ",");
  for (const WatchEntry& entry : Entries(count)) form.Logic().Watched().Add(entry);
  form.show();
  if (trendOpen) trend->Open();
  if (tableOpen) watch->Open();
  if (!QTest::qWaitFor([&] { return form.Logic().State().tickCounter >= 5; }, 5000)) {
    return bench.SkipWithError("the window does not tick");
  }
  RunEventLoop(4000);  // every entry answered, the rates and the ages settled
  double window = 0, process = 0, wall = 0, ticks = 0;
  for (auto _ : bench) {
    const double thread0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall0 = CpuSeconds(CLOCK_MONOTONIC);
    const auto ticks0 = form.Logic().State().tickCounter;
    RunEventLoop(20000);
    window = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
    process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    wall = CpuSeconds(CLOCK_MONOTONIC) - wall0;
    ticks = static_cast<double>(form.Logic().State().tickCounter - ticks0);
  }
  bench.counters["window_thread_pct"] = 100 * window / wall;
  bench.counters["process_pct"] = 100 * process / wall;
  bench.counters["ticks_per_s"] = ticks / wall;
}
BENCHMARK(BM_OpenWindows)
    ->ArgNames({"entries", "trend", "table"})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({16, 0, 0})
    ->Args({16, 1, 0})
    ->Args({16, 0, 1})
    ->Args({16, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vfd
