// What the run record adds to a tick: building the line, and writing it through to the
// file (one write call per tick; the sync to disk runs on the record's own thread).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "protocol/reply_frame.h"
#include "record/record_line.h"
#include "record/run_record.h"
#include "sim/reply_frame.h"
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
    for (auto _ : bench) (*record)->Write(tick.report);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_RecordWrite);

}  // namespace
}  // namespace vfd

BENCHMARK_MAIN();
