// One tick on the real window (offscreen Qt widgets): the logic plus the widget work, with
// a reply that changes every tick, so the received-frames log grows by a line each time.
// The argument is how many lines the log already holds when measuring starts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include "panel/window/tform1.h"
#include "sim/reply_frame.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

std::vector<std::uint8_t> Reply(int value) {
  const sim::ReplyFrame frame = sim::BuildReply(1, 2, static_cast<std::uint16_t>(value));
  return {frame.begin(), frame.end()};
}

void BM_WindowTick(benchmark::State& bench) {
  testing::PtyPair pty;
  TForm1 form(FormOptions{pty.path(), ","}, [](std::string_view, std::string_view) {});
  form.Timer1->stop();
  MainForm& logic = form.Logic();
  logic.Timer1Timer();  // opens the port
  int value = 0;
  auto tick = [&] {
    pty.ReceiveAvailable();
    pty.Send(Reply(value++ & 0xFFFF));
    pty.WaitQueuedOnSlave(16);
  };
  for (int i = 0; i < bench.range(0); ++i) {
    tick();
    logic.Timer1Timer();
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

}  // namespace
}  // namespace vfd

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
