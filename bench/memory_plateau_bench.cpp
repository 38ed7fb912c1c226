// The memory the program levels off at, whatever the run's length: the real window
// (offscreen) with both frame logs at their line limit and the trend window open with its
// store at its sample limit. Every line and sample past the limits replaces an older one, so
// what is resident here is what a run of any length holds (the run record keeps everything,
// on disk).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <string>

#include "core/protocol/hex_line.h"
#include "engine/panel/form_description.h"
#include "programs/sim/reply_frame.h"
#include "ui/trend/trend_window.h"
#include "ui/window/tform1.h"
#include "window_bench_support.h"

namespace vfd {
namespace {

// A received line as the log holds it: one that changes with every reply.
std::string ReplyLine(int value) {
  const sim::ReplyFrame frame = sim::BuildReply(1, 2, static_cast<std::uint16_t>(value));
  return HexLine(std::span(frame).first(kReplyLoggedLength));
}

void BM_MemoryPlateau(benchmark::State& bench) {
  const long residentAtStart = ResidentKiB();
  TForm1 form(FormOptions{"/nonexistent/port", ","}, [](const OpenFailure&) {});
  form.Timer1->stop();
  TickObserver feed;
  TrendWindow* trend = AttachTrend(*form.Label2, ",", [&](TickObserver o) { feed = std::move(o); });
  trend->Open();
  const FormControls& controls = form.Logic().Controls();
  const std::size_t samples = TrendOptions{}.sampleLimit + TrendOptions{}.sampleLimit / 8;
  std::uint32_t tick = 0;
  for (auto _ : bench) {
    // Past both limits, twice over the lines, so that what is dropped is dropped.
    for (int i = 0; i < 2 * kMemoMaxLines; ++i) {
      controls.Memo1.Add(ReplyLine(i));
      controls.Memo2.Add(ReplyLine(i + 1));
    }
    TickReport report;
    report.driveAddress = 1;
    report.driveTypeIndex = 1;
    for (std::size_t i = 0; i < samples; ++i, ++tick) {
      report.tick = tick;
      report.reply = Reply{2, static_cast<std::uint16_t>(tick)};
      feed(report);
    }
    trend->Refresh();
    QCoreApplication::processEvents();
  }
  malloc_trim(0);  // what the libraries freed goes back, as a long run's would in time
  bench.counters["resident_MB"] = static_cast<double>(ResidentKiB()) / 1024.0;
  bench.counters["resident_at_start_MB"] = static_cast<double>(residentAtStart) / 1024.0;
  bench.counters["log_lines"] = form.Memo1->blockCount() + form.Memo2->blockCount();
  bench.counters["trend_samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_MemoryPlateau)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vfd
