// The time from a request's write to its whole reply on a given port, for comparing a local
// port with the same drive behind a device server (docs/performance.md):
//   exchange_round_trip PORT [COUNT]
// prints the latency the port reports, the median, the 99th percentile and the largest
// round trip, and how many replies took longer than the reply time-out of a local port and
// of this one.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/link/drive_link.h"
#include "core/protocol/request_frame.h"
#include "core/serial/line.h"
#include "core/serial/ser_io.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PORT [COUNT]\n", argv[0]);
    return 2;
  }
  constexpr int kWhole = static_cast<int>(vfd::kReplyLength);
  const int count = argc > 2 ? std::atoi(argv[2]) : 500;
  vfd::SerialPort port;
  if (port.OpenPort(argv[1], vfd::kLineBaud) == 0) return 1;
  const vfd::RequestFrame request = vfd::BuildRequest(1, 0, 0, 0, 0);
  using Micro = std::chrono::duration<double, std::micro>;
  std::vector<double> trips;
  for (int i = 0; i < count; ++i) {
    const auto start = std::chrono::steady_clock::now();
    port.WritePort(request.bytes.data(), static_cast<int>(request.length));
    int got = 0;
    while (got < kWhole && port.WaitReadable(200)) got += port.ReadPort();
    if (got >= kWhole) trips.push_back(Micro(std::chrono::steady_clock::now() - start).count());
  }
  if (trips.empty()) {
    std::printf("%s: no replies\n", argv[1]);
    return 1;
  }
  std::ranges::sort(trips);
  const auto over = [&](std::chrono::nanoseconds limit) {
    return trips.end() - std::ranges::upper_bound(trips, Micro(limit).count());
  };
  const auto local = vfd::ReplyTimeout(request.length);
  const auto here = vfd::ReplyTimeout(request.length, vfd::kLineMargin + port.Latency());
  std::printf(
      "%s: latency %.1f ms; %zu of %d replies; round trip median %.1f ms, 99 %% %.1f ms, "
      "largest %.1f ms; over %.1f ms (local time-out) %td, over %.1f ms (this port's) %td\n",
      argv[1], Micro(port.Latency()).count() / 1000, trips.size(), count,
      trips[trips.size() / 2] / 1000, trips[trips.size() * 99 / 100] / 1000, trips.back() / 1000,
      Micro(local).count() / 1000, over(local), Micro(here).count() / 1000, over(here));
  return 0;
}
