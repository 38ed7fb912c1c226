// How long a sequence's wait lasts: the real window (offscreen) on its own timer, against the
// simulated drive paced as a 38400-baud two-wire line, runs "vár 2 s" ten times over.
// BM_SequenceWait/interval: the shortest, the mean and the longest wait, and the farthest one
// from 2 s set against the interval (a wait ends at the tick nearest its time).
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <optional>
#include <string>
#include <thread>

#include "core/serial/line.h"
#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "services/sequence/sequence_parser.h"
#include "services/sequence/sequence_runner.h"
#include "ui/window/tform1.h"

namespace vfd {
namespace {

constexpr std::string_view kWaits = "ismétel 10\nvár 2 s\nvége\n";
constexpr double kWait = 2.0;

void BM_SequenceWait(benchmark::State& state) {
  const int interval = static_cast<int>(state.range(0));
  auto line = sim::DriveLine::NewPseudoTerminal();
  if (!line) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  sim::ServerOptions options;
  options.pacing = {.baud = kLineBaud, .halfDuplex = true};
  sim::Server server(line->fd(), sim::DriveConfig{.logLimit = 0}, options);
  std::jthread serving([&](std::stop_token stop) { server.Run(stop); });

  TForm1 form(FormOptions{line->path(), ","}, [](const OpenFailure&) {});
  form.Edit1->setText(QString::number(interval));
  form.CheckBoxN(35)->setChecked(true);
  SequenceRunner runner(form.Logic().Engine(), ",");
  form.Logic().AddTickObserver([&](const TickReport& r) { runner.AfterTick(r); });
  QTest::qWait(500);

  double shortest = 1e9;
  double longest = 0;
  double sum = 0;
  int count = 0;
  for (auto _ : state) {
    ParsedSequence parsed = ParseSequence(kWaits);
    runner.Load(std::move(*parsed.sequence), kWaits);
    if (!runner.Start().empty()) {
      state.SkipWithError("the sequence did not start");
      break;
    }
    QElapsedTimer clock;
    clock.start();
    while (!runner.Ended() && clock.elapsed() < 60000) QTest::qWait(5);
    for (const ReportStep& step : runner.Steps()) {
      shortest = std::min(shortest, step.tookSeconds);
      longest = std::max(longest, step.tookSeconds);
      sum += step.tookSeconds;
      ++count;
    }
  }
  serving.request_stop();
  if (count == 0) return;
  state.counters["shortest_s"] = shortest;
  state.counters["mean_s"] = sum / count;
  state.counters["longest_s"] = longest;
  state.counters["off_per_interval"] =
      std::max(longest - kWait, kWait - shortest) * 1000.0 / interval;
}
BENCHMARK(BM_SequenceWait)->Arg(100)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vfd
