// What the run record adds to a tick: building the line, and handing it to the record's
// thread, which writes it to the file (one write call per tick) and syncs it to the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/protocol/reply_frame.h"
#include "programs/sim/reply_frame.h"
#include "services/record/record_line.h"
#include "services/record/run_record.h"
#include "util/frames.h"

namespace vfd {
namespace {

// A tick that accepted a reply: the longest line the record writes.
struct AcceptedTick {
  AcceptedTick() {
    report.tick = 12345;
    report.sent = sent;
    report.read = read;
    report.frame = read;
    report.check = ReplyCheck::kAccepted;
    report.reply = Reply{2, 500};
    report.replyText = "50,0Hz";
  }
  testing::Bytes sent = testing::RequestBytes(1, 2, 0, 0, 0);
  testing::Bytes read = testing::ReplyBytes(1, 2, 500);
  TickReport report;
};

void BM_RecordLine(benchmark::State& bench) {
  AcceptedTick tick;
  LocalTimeText time;
  std::string line;
  for (auto _ : bench) {
    line.clear();
    AppendTickLine(line, time(std::chrono::system_clock::now()), tick.report);
    benchmark::DoNotOptimize(line.data());
  }
}
BENCHMARK(BM_RecordLine);

// Where the file goes: RECORD_BENCH_DIR, else /tmp.
void BM_RecordWrite(benchmark::State& bench) {
  const char* folder = std::getenv("RECORD_BENCH_DIR");
  std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/record_bench_XXXXXX";
  const int fd = mkstemp(path.data());
  close(fd);
  {
    auto record = RunRecord::Create(path, {});
    if (!record) {
      bench.SkipWithError(record.Reason().c_str());
      return;
    }
    AcceptedTick tick;
    // Now and then the file catches up, out of the timing, so that the queue never fills:
    // a tick that finds it full costs less than one whose line goes to the file.
    constexpr int kCatchUp = 1000;
    int sinceCatchUp = 0;
    for (auto _ : bench) {
      (*record)->Write(tick.report);
      if (++sinceCatchUp == kCatchUp) {
        bench.PauseTiming();
        (*record)->WaitUntilWritten(std::chrono::seconds(10));
        sinceCatchUp = 0;
        bench.ResumeTiming();
      }
    }
    bench.counters["dropped"] = static_cast<double>((*record)->Counts().dropped);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_RecordWrite);

}  // namespace
}  // namespace vfd

BENCHMARK_MAIN();
