// The watch list at the wire's pace: the real window (offscreen) ticking on its own timer
// against sixteen simulated drives on one 38400-baud two-wire line, paced, in this process.
// BM_WatchShares/interval/entries: exchanges a second; the selected value's updates a second
// and its share of the idle slots; each watched value's updates a second (least and most), set
// against the fair share (exchanges ÷ (entries + 1)) and against the watch's half of the slots
// shared evenly; the age of the watched values at every tick (median, p99).
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/serial/line.h"
#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "ui/window/tform1.h"
#include "window_bench_support.h"

namespace vfd {
namespace {

using Clock = std::chrono::steady_clock;

// Both types on the line: the odd addresses NBE/NBK/NBT, the even ones RZA.
DriveType TypeAt(std::uint8_t address) {
  return address % 2 ? DriveType::kNbe : DriveType::kRza;
}

sim::DriveConfig Drive(std::uint8_t address) {
  return {.address = address, .type = TypeAt(address), .logLimit = 0};
}

// Sixteen paced drives on one pair of wires, served by a thread.
class PacedBus {
 public:
  PacedBus() {
    auto line = sim::DriveLine::NewPseudoTerminal();
    if (!line) return;
    line_.emplace(std::move(*line));
    sim::ServerOptions options;
    options.pacing = {.baud = kLineBaud, .halfDuplex = true};
    server_.emplace(line_->fd(), Drive(kFirstDriveAddress), options);
    for (int a = kFirstDriveAddress + 1; a <= kLastDriveAddress; ++a) {
      server_->AddDrive(Drive(static_cast<std::uint8_t>(a)));
    }
    serving_ = std::jthread([this](std::stop_token stop) { server_->Run(stop); });
  }
  ~PacedBus() {
    serving_.request_stop();
    if (serving_.joinable()) serving_.join();
  }
  bool Ok() const { return server_.has_value(); }
  const std::string& Path() const { return line_->path(); }

 private:
  std::optional<sim::DriveLine> line_;
  std::optional<sim::Server> server_;
  std::jthread serving_;
};

// `count` entries: the state word of drives 2 to 16, then their frequency, and so on.
std::vector<WatchEntry> Entries(int count) {
  constexpr std::uint8_t kParameters[] = {0, 2, 18, 3};
  std::vector<WatchEntry> entries;
  for (int i = 0; i < count; ++i) {
    const auto address = static_cast<std::uint8_t>(2 + i % 15);
    entries.push_back({address, TypeAt(address), kParameters[i / 15 % 4]});
  }
  return entries;
}

void BM_WatchShares(benchmark::State& bench) {
  const int interval = static_cast<int>(bench.range(0));
  const int count = static_cast<int>(bench.range(1));
  PacedBus bus;
  if (!bus.Ok()) return bench.SkipWithError("no pseudo-terminal");
  TForm1 form(FormOptions{bus.Path(), ","}, [](const OpenFailure&) {});
  form.show();
  form.Edit1->setText(QString::number(interval));
  form.CheckBoxN(35)->setChecked(true);
  if (!QTest::qWaitFor([&] { return form.Logic().State().tickCounter >= 5; }, 5000)) {
    return bench.SkipWithError("the window does not tick");
  }
  const std::vector<WatchEntry> entries = Entries(count);
  for (const WatchEntry& entry : entries) form.Logic().Watched().Add(entry);

  bool measuring = false;
  double selected = 0, replies = 0;
  std::vector<double> updates(entries.size());
  std::vector<std::optional<Clock::time_point>> answered(entries.size());
  std::vector<double> ages;
  form.Logic().AddTickObserver([&](const TickReport& r) {
    if (!measuring) return;
    const auto now = Clock::now();
    if (r.reply) {
      ++replies;
      if (r.selected) ++selected;
      for (std::size_t i = 0; i < entries.size() && !r.selected; ++i) {
        if (entries[i].address == r.driveAddress && entries[i].parameter == r.reply->parameter) {
          ++updates[i];
          answered[i] = now;
        }
      }
    }
    for (const auto& at : answered) {
      if (at) ages.push_back(std::chrono::duration<double, std::milli>(now - *at).count());
    }
  });
  RunEventLoop(2 * interval * (count + 1) + 200);  // every entry answered once before
  // Twenty turns of every entry at the least: a count of updates whole to within 5 %.
  const int windowMs = std::max(10000, 40 * interval * count);
  double wall = 0;
  for (auto _ : bench) {
    measuring = true;
    QElapsedTimer clock;
    clock.start();
    RunEventLoop(windowMs);
    wall = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    measuring = false;
  }
  const double exchanges = replies / wall;
  const auto [least, most] = std::minmax_element(updates.begin(), updates.end());
  bench.counters["exchanges_per_s"] = exchanges;
  bench.counters["selected_per_s"] = selected / wall;
  bench.counters["selected_share"] = replies > 0 ? selected / replies : 0;
  bench.counters["entry_least_per_s"] = *least / wall;
  bench.counters["entry_most_per_s"] = *most / wall;
  bench.counters["fair_share_per_s"] = exchanges / (count + 1);
  bench.counters["even_half_per_s"] = (replies - selected) / wall / count;
  bench.counters["age_median_ms"] = Percentile(ages, 0.5);
  bench.counters["age_p99_ms"] = Percentile(ages, 0.99);
}
BENCHMARK(BM_WatchShares)
    ->ArgNames({"interval_ms", "entries"})
    ->ArgsProduct({{100, 1}, {1, 4, 16}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vfd
