// The window's event loop stays free while the line makes it wait: a device server that
// holds every reconnect (silent, half-negotiating, never accepting), and a reply due for
// seconds (--latency 2000) from a drive that never answers. A heartbeat timer in the same
// loop shows every gap between its events; the window's own timer ticks as in use.

#include <gtest/gtest.h>
#include <poll.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/panel/command_catalogue.h"
#include "engine/panel/run_commands.h"
#include "form_fixture.h"
#include "programs/sim/request_parser.h"
#include "util/misbehaving_server.h"
#include "util/pty_pair.h"
#include "wait_until.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;
using testing::MisbehavingServer;
using testing::TestForm;

// How long the loop is watched; and the gap it may show at most. The fault held it 1.0 s
// for each reconnect, 2.0 s for each tick at --latency 2000; the bound leaves a loaded
// machine its hiccups.
constexpr int kWatchMs = 3000;
constexpr qint64 kGapLimitMs = 500;

// The longest gap between the events of a timer that fires every 10 ms, while the loop runs.
class Heartbeat {
 public:
  Heartbeat() {
    beat_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat_, &QTimer::timeout,
                     [this] { longest_ = std::max(longest_, since_.restart()); });
    since_.start();
    beat_.start(10);
  }
  // Also printed, for the figures in docs/performance.md.
  qint64 LongestMs() const {
    // The gap still open counts too.
    const qint64 longest = std::max(longest_, since_.elapsed());
    std::printf("longest gap between events: %lld ms\n", static_cast<long long>(longest));
    return longest;
  }

 private:
  QTimer beat_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
};

class FreeLoop : public ::testing::Test {
 protected:
  void Start(TestForm& form) {
    form->Logic().AddTickObserver([this](const TickReport&) { ++ticks_; });
    form->Timer1->start(100);
  }
  int ticks_ = 0;
};

struct WayRow {
  MisbehavingServer::Way way;
  const char* name;
};

class Reconnect : public FreeLoop, public ::testing::WithParamInterface<WayRow> {};

TEST_P(Reconnect, TicksGoOnWhileEachTryWaitsForTheServer) {
  MisbehavingServer server(GetParam().way);
  TestForm form(server.PortName());
  Start(form);
  const PollCycle& cycle = form->Logic().Cycle();
  ASSERT_TRUE(testing::WaitUntil([&] { return ticks_ >= 3; }));
  ASSERT_TRUE(form.messages.empty()) << form.messages.front();
  server.Misbehave();
  ASSERT_TRUE(testing::WaitUntil([&] { return cycle.Port().Lost(); }));

  const int before = ticks_;
  Heartbeat heartbeat;
  QTest::qWait(kWatchMs);
  EXPECT_LT(heartbeat.LongestMs(), kGapLimitMs);
  // 30 at 100 ms; the fault let about half of them through.
  std::printf("ticks in %d ms: %d\n", kWatchMs, ticks_ - before);
  EXPECT_GE(ticks_ - before, 20);
  // The server was tried meanwhile, and no message was put up for it.
  EXPECT_GE(cycle.Port().Attempts(), 1);
  EXPECT_TRUE(cycle.Port().Lost());
  EXPECT_TRUE(form.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Reconnect,
    ::testing::Values(WayRow{MisbehavingServer::Way::kSilent, "Silent"},
                      WayRow{MisbehavingServer::Way::kHalfNegotiating, "HalfNegotiating"},
                      WayRow{MisbehavingServer::Way::kNeverAccepting, "NeverAccepting"}),
    [](const ::testing::TestParamInfo<WayRow>& row) { return std::string(row.param.name); });

// The first open against a server that says nothing: the window goes on, and the first tick
// ends with the message once the connect limit has run out.
TEST_F(FreeLoop, FirstOpenAgainstASilentServer) {
  MisbehavingServer server(MisbehavingServer::Way::kSilent, true);
  TestForm form(server.PortName());
  Heartbeat heartbeat;
  Start(form);
  ASSERT_TRUE(testing::WaitUntil([&] { return ticks_ >= 3; }));
  EXPECT_LT(heartbeat.LongestMs(), kGapLimitMs);
  EXPECT_EQ(form.messages, std::vector<std::string>{"RFC2217_REFUSED"});
}

// Another port chosen, on a server that says nothing: the ticks wait for its open, sending
// nothing and counting nothing, while the window goes on; then the message, and the polling
// goes on without a port.
TEST_F(FreeLoop, PortChosenOnASilentServer) {
  testing::PtyPair pty;
  MisbehavingServer server(MisbehavingServer::Way::kSilent, true);
  TestForm form(pty.path());
  std::vector<PortEvent> events;
  form->Logic().AddTickObserver([&](const TickReport& r) {
    events.insert(events.end(), r.portEvents.begin(), r.portEvents.end());
  });
  Start(form);
  ASSERT_TRUE(testing::WaitUntil([&] { return ticks_ >= 3; }));
  Heartbeat heartbeat;
  const int beforeChoice = ticks_;
  form->Logic().ChoosePort(server.PortName());
  ASSERT_TRUE(testing::WaitUntil([&] { return !form.messages.empty(); }));
  // One tick waited the whole open, over ten timer events: it alone is reported.
  const int atMessage = ticks_;
  EXPECT_EQ(atMessage, beforeChoice + 1);
  ASSERT_TRUE(testing::WaitUntil([&] { return ticks_ >= atMessage + 3; }));
  EXPECT_LT(heartbeat.LongestMs(), kGapLimitMs);
  EXPECT_EQ(form.messages, std::vector<std::string>{"RFC2217_REFUSED"});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (PortEvent{PortEvent::Kind::kChosen, server.PortName(), false}));
}

// The requests on the line, each with the time it came.
class LineReader {
 public:
  explicit LineReader(int master)
      : reading_([this, master](std::stop_token stop) {
          sim::RequestParser parser;
          while (!stop.stop_requested()) {
            pollfd ready{master, POLLIN, 0};
            if (poll(&ready, 1, 10) <= 0) continue;
            std::uint8_t chunk[256];
            const ssize_t n = read(master, chunk, sizeof chunk);
            if (n <= 0) continue;
            const auto now = std::chrono::steady_clock::now();
            const std::lock_guard lock(mutex_);
            for (const sim::Request& r :
                 parser.Feed(std::span(chunk, static_cast<std::size_t>(n)))) {
              seen_.push_back({now, r});
            }
          }
        }) {}

  struct Seen {
    std::chrono::steady_clock::time_point at;
    sim::Request request;
  };
  std::vector<Seen> Requests() const {
    const std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
  std::jthread reading_;
};

// --latency 2000 and a drive that never answers: each request's reply is due for 2 s, and no
// request goes on top of it, yet the loop is never held; a box ticked goes out with the tick
// after that reply's time-out.
TEST_F(FreeLoop, LongLatencyWithASilentDrive) {
  testing::PtyPair pty;
  FormOptions options{pty.path(), "."};
  options.latency = 2000ms;
  TestForm form(options);
  LineReader line(pty.master());
  Start(form);
  ASSERT_TRUE(testing::WaitUntil([&] { return line.Requests().size() >= 1; }));
  Heartbeat heartbeat;
  // Half a second after a request went out: the operator ticks "Stop".
  const auto clicked = line.Requests().back().at + 500ms;
  QTest::qWait(static_cast<int>(
      std::chrono::ceil<std::chrono::milliseconds>(clicked - std::chrono::steady_clock::now())
          .count()));
  form->CheckBoxN(kStopBox)->click();
  ASSERT_TRUE(testing::WaitUntil(
      [&] {
        const auto seen = line.Requests();
        return std::any_of(seen.begin(), seen.end(), [](const LineReader::Seen& s) {
          return !s.request.IsAnalog() && s.request.Number() == kStopBox && s.request.IsOn();
        });
      },
      10000));
  const auto seen = line.Requests();
  const auto stop = std::find_if(seen.begin(), seen.end(), [](const LineReader::Seen& s) {
    return !s.request.IsAnalog() && s.request.Number() == kStopBox && s.request.IsOn();
  });
  // Out with the tick after the time-out of the request before it: within 2 s of the click
  // and a tick; the fault took two whole waits.
  std::printf(
      "click to the wire: %lld ms\n",
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(stop->at - clicked).count()));
  EXPECT_LT(stop->at - clicked, 3s);
  // No request went out on top of a reply still due: 2 s apart at least.
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i].at - seen[i - 1].at, 1900ms) << "request " << i;
  }
  QTest::qWait(std::max<int>(0, kWatchMs - 2000));
  EXPECT_LT(heartbeat.LongestMs(), kGapLimitMs);
}

}  // namespace
}  // namespace vfd
