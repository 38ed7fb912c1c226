// The real window (offscreen Qt widgets).
// BM_WindowTick: one tick, the logic plus the widget work, with a reply that changes every
// tick, so the received-frames log grows by a line each time. The argument is how many
// lines the log already holds when measuring starts; what those lines cost in memory is
// counted as they are logged.
// BM_UnpluggedTicks: the window ticking on its own timer at 10 ms after the drive's end of
// the line went away: the share of a core it takes and how its memory grows.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <string>

#include "programs/sim/drive_line.h"
#include "programs/sim/reply_frame.h"
#include "ui/window/tform1.h"
#include "util/pty_pair.h"
#include "window_bench_support.h"

namespace vfd {
namespace {

std::vector<std::uint8_t> Reply(int value) {
  const sim::ReplyFrame frame = sim::BuildReply(1, 2, static_cast<std::uint16_t>(value));
  return {frame.begin(), frame.end()};
}

void BM_WindowTick(benchmark::State& bench) {
  testing::PtyPair pty;
  TForm1 form(FormOptions{pty.path(), ","}, [](const OpenFailure&) {});
  form.Timer1->stop();
  MainForm& logic = form.Logic();
  logic.Timer1Timer();  // opens the port
  int value = 0;
  auto tick = [&] {
    pty.ReceiveAvailable();
    pty.Send(Reply(value++ & 0xFFFF));
    pty.WaitQueuedOnSlave(16);
  };
  const std::size_t heapBefore = mallinfo2().uordblks;
  for (int i = 0; i < bench.range(0); ++i) {
    tick();
    logic.Timer1Timer();
  }
  // What a line in the received-frames log costs on the heap, over the lines logged before
  // measuring (the heap in use, not the resident size, which reuses what was freed).
  if (bench.range(0) > 0) {
    bench.counters["heap_B_per_logged_line"] =
        static_cast<double>(mallinfo2().uordblks - heapBefore) /
        static_cast<double>(bench.range(0));
  }
  for (auto _ : bench) {
    bench.PauseTiming();
    tick();
    bench.ResumeTiming();
    logic.Timer1Timer();
  }
  bench.counters["log_lines"] = form.Memo2->blockCount();
}
BENCHMARK(BM_WindowTick)->Arg(0)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_UnpluggedTicks(benchmark::State& bench) {
  auto line = sim::DriveLine::NewPseudoTerminal();
  if (!line) {
    bench.SkipWithError(line.Reason().c_str());
    return;
  }
  TForm1 form(FormOptions{line->path(), ","}, [](const OpenFailure&) {});
  form.Edit1->setText("10");
  form.CheckBoxN(35)->setChecked(true);
  const auto ticks = [&] { return form.Logic().State().tickCounter; };
  if (!QTest::qWaitFor([&] { return ticks() >= 10; }, 5000)) {
    bench.SkipWithError("the window does not tick");
    return;
  }
  line->Close();
  constexpr std::uint32_t kTicks = 150;
  double cpu = 0, wall = 0;
  long grown = 0;
  for (auto _ : bench) {
    const long rssBefore = ResidentKiB();
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    const std::uint32_t target = ticks() + kTicks;
    if (!QTest::qWaitFor([&] { return ticks() >= target; }, 10000)) {
      bench.SkipWithError("the window stopped ticking");
      return;
    }
    cpu += ProcessCpuSeconds() - cpuBefore;
    wall += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    grown += ResidentKiB() - rssBefore;
  }
  bench.counters["core_share"] = cpu / wall;
  bench.counters["rss_growth_KiB_per_150_ticks"] =
      static_cast<double>(grown) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_UnpluggedTicks)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vfd
