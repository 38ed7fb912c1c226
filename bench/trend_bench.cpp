// The trend over an hour at a 1 ms interval: 3.6 million replies.
// BM_TrendAppendHour: what the tick observer costs per reply (the time per appended point)
// and what the hour takes of the heap, per point and in all.
// BM_TrendDraw: one series' drawing of the hour ("mind") and of its last 10 s, 1000 columns.
// BM_TrendRefresh: one picture of the real (offscreen) window with the hour in it.
// BM_TrendCsv: the hour exported as CSV by the window, times and all.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <qcustomplot.h>

#include <array>
#include <cmath>
#include <memory>

#include "services/trend/trend_draw.h"
#include "services/trend/trend_model.h"
#include "ui/trend/trend_window.h"

namespace vfd {
namespace {

constexpr std::uint32_t kHourAtOneMs = 3'600'000;

// The frequency of a drive ramping up and down about once a minute, from a table so that
// the figures are the trend's own.
const std::array<std::uint16_t, 1 << 16>& Wave() {
  static const auto wave = [] {
    std::array<std::uint16_t, 1 << 16> w{};
    for (std::size_t i = 0; i < w.size(); ++i) {
      w[i] = static_cast<std::uint16_t>(
          500 + 400 * std::sin(2 * M_PI * static_cast<double>(i) / w.size()));
    }
    return w;
  }();
  return wave;
}

// A reply every tick but now and then a silent one.
TickReport Report(std::uint32_t tick) {
  TickReport report;
  report.tick = tick;
  if (tick % 997 != 0) {
    report.reply = Reply{2, Wave()[tick & 0xFFFF]};
    report.check = ReplyCheck::kAccepted;
    report.driveTypeIndex = 1;
    report.driveAddress = 1;
  }
  return report;
}

std::size_t HeapBytes() {
  return mallinfo2().uordblks;
}

void BM_TrendAppendHour(benchmark::State& bench) {
  std::size_t heap = 0;
  std::size_t samples = 0;
  for (auto _ : bench) {
    const std::size_t before = HeapBytes();
    auto model = std::make_unique<TrendModel>();
    for (std::uint32_t tick = 1; tick <= kHourAtOneMs; ++tick) model->Add(Report(tick), tick);
    heap = HeapBytes() - before;
    samples = model->SampleCount();
    bench.PauseTiming();
    model.reset();
    bench.ResumeTiming();
  }
  bench.counters["per_point"] = benchmark::Counter(
      static_cast<double>(kHourAtOneMs) * static_cast<double>(bench.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench.counters["samples"] = static_cast<double>(samples);
  bench.counters["heap_MiB"] = static_cast<double>(heap) / (1 << 20);
  bench.counters["heap_B_per_sample"] = static_cast<double>(heap) / static_cast<double>(samples);
}
BENCHMARK(BM_TrendAppendHour)->Iterations(3)->Unit(benchmark::kMillisecond);

const TrendModel& Hour() {
  static const auto model = [] {
    auto m = std::make_unique<TrendModel>();
    for (std::uint32_t tick = 1; tick <= kHourAtOneMs; ++tick) m->Add(Report(tick), tick);
    return m;
  }();
  return *model;
}

void BM_TrendDraw(benchmark::State& bench) {
  const TrendModel& model = Hour();
  const std::uint32_t last = model.LastTickMs();
  const std::uint32_t from = bench.range(0) == 0 ? 0 : last - 10'000;
  std::size_t points = 0;
  for (auto _ : bench) {
    const auto drawn = DrawSeries(model.Series(0), from, last, 1000);
    points = drawn.size();
    benchmark::DoNotOptimize(drawn.data());
  }
  bench.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TrendDraw)->Arg(0)->Arg(10)->ArgNames({"last_s"})->Unit(benchmark::kMicrosecond);

// A trend window that has taken the hour, tick by tick.
std::unique_ptr<TrendWindow> HourWindow() {
  auto window = std::make_unique<TrendWindow>(",");
  auto now = std::make_shared<std::uint32_t>(0);
  window->SetClock([now] { return *now; });
  for (std::uint32_t tick = 1; tick <= kHourAtOneMs; ++tick) {
    *now = tick;
    window->Add(Report(tick));
  }
  return window;
}

void BM_TrendRefresh(benchmark::State& bench) {
  const auto hour = HourWindow();
  TrendWindow& window = *hour;
  window.Open();
  window.SpanBox()->setCurrentIndex(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    window.Refresh();
    window.Plot()->replot(QCustomPlot::rpImmediateRefresh);
  }
}
BENCHMARK(BM_TrendRefresh)->Arg(0)->Arg(3)->ArgNames({"span"})->Unit(benchmark::kMillisecond);

void BM_TrendCsv(benchmark::State& bench) {
  const auto hour = HourWindow();
  TrendWindow& window = *hour;
  window.Refresh();
  for (auto _ : bench) {
    if (!window.ExportCsv("/dev/null")) bench.SkipWithError("cannot write /dev/null");
  }
  bench.counters["rows"] = static_cast<double>(window.Model().SampleCount());
}
BENCHMARK(BM_TrendCsv)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vfd
