// What one timer tick costs on the UI thread: decode a reply, read the controls, build,
// log and write one frame. The drive side is a pseudo-terminal drained between ticks.
#include <benchmark/benchmark.h>

#include "core/protocol/fixed_text.h"
#include "doubles/memory_form.h"
#include "programs/sim/reply_frame.h"
#include "ui/form/main_form.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

std::vector<std::uint8_t> Reply(int parameter, int value) {
  const sim::ReplyFrame frame =
      sim::BuildReply(1, static_cast<std::uint8_t>(parameter), static_cast<std::uint16_t>(value));
  return {frame.begin(), frame.end()};
}

void BM_TickWithReply(benchmark::State& bench) {
  testing::PtyPair pty;
  MemoryForm form;
  SerialPort port;
  MainForm main(form.Controls(), port, {pty.path(), ","});
  main.FormCreate();
  form.Timer1.Fire();  // opens the port
  int value = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    pty.ReceiveAvailable();
    pty.Send(Reply(2, value++ & 0x3FF));
    pty.WaitQueuedOnSlave(16);
    if (value % 50 == 0) form.CheckBoxN(1).UserClick();
    bench.ResumeTiming();
    form.Timer1.Fire();
  }
}
BENCHMARK(BM_TickWithReply);

void BM_FixedText(benchmark::State& bench) {
  int raw = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(FixedText(raw++ % 10000, 1, 3, 1, ","));
  }
}
BENCHMARK(BM_FixedText);

}  // namespace
}  // namespace vfd

BENCHMARK_MAIN();
