// A drive behind a serial device server on the network: Debian's ser2net on the loopback,
// its serial side a pseudo-terminal with the simulated drive at the far end. The panel logic
// runs on headless controls through tcp:// and rfc2217://; the connection is cut (the server
// stopped) and restored (started again on the same port).

#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/serial/line.h"
#include "doubles/memory_form.h"
#include "engine/panel/port_texts.h"
#include "programs/sim/server.h"
#include "services/record/record_notes.h"
#include "ui/form/main_form.h"
#include "util/device_server.h"
#include "util/flooding_server.h"
#include "util/pty_pair.h"
#include "util/pty_settings.h"
#include "util/ticks_until.h"

namespace vfd::testing {
namespace {

using namespace std::chrono_literals;

// A reply through the server is awaited this long before the next tick; it comes at once.
constexpr int kReplyWaitMs = 2000;

// What the line was set to before the panel came: 9600 baud, two stop bits. A pseudo-terminal
// keeps 8 data bits without parity whatever it is asked, so the speed and the stop bits are
// what shows that the panel set the line.
void SetSlowLine(int master) {
  termios t{};
  ASSERT_EQ(tcgetattr(master, &t), 0);
  t.c_cflag |= CSTOPB;
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  ASSERT_EQ(tcsetattr(master, TCSANOW, &t), 0);
}

struct Scheme {
  const char* name;
  bool rfc2217;
  // The line as ser2net opens it; over RFC 2217 the panel must set it.
  const char* serverSettings;
};
void PrintTo(const Scheme& scheme, std::ostream* out) {
  *out << scheme.name;
}

class DeviceServerLine : public ::testing::TestWithParam<Scheme> {
 protected:
  void SetUp() override {
    SetSlowLine(pty_.master());
    ASSERT_EQ(SettingsOf(pty_.master()), (LineSettings{9600, 8, false, 2}));
    serving_ = std::jthread([this](std::stop_token stop) { drive_.Run(stop); });
    server_.emplace(pty_.path(), GetParam().serverSettings, GetParam().rfc2217);
    main_.emplace(form_.Controls(), port_, FormOptions{server_->PortName(), ","});
    main_->FormCreate();
    main_->SetClock([this] { return now_; });
    main_->AddTickObserver([this](const TickReport& r) {
      events_.insert(events_.end(), r.portEvents.begin(), r.portEvents.end());
    });
  }

  void TearDown() override {
    main_.reset();
    server_.reset();
  }

  // One tick 100 ms after the last; then the answer to its request is let reach the port.
  // An open that the tick started (the first, a lost port's try) ends before the next tick,
  // as on the loopback it takes far less than 100 ms; the first tick goes on once it has.
  void Tick() {
    now_ += 100ms;
    const bool sends = main_->Cycle().FirstTickDone();
    const std::uint32_t before = main_->State().tickCounter;
    form_.Timer1.Fire();
    ASSERT_TRUE(FiredUntil([] {}, [&] { return !port_.Opening(); }));
    if (main_->State().tickCounter == before) form_.Timer1.Fire();
    ASSERT_NE(main_->State().tickCounter, before);
    if (sends) port_.WaitReadable(kReplyWaitMs);
  }

  // Ticks until `done` holds, at most `limit` of them; the ticks it took.
  template <typename Done>
  int TicksUntil(Done done, int limit) {
    return testing::TicksUntil([this] { Tick(); }, done, limit);
  }

  std::uint32_t Replies() const { return main_->State().replyCounter; }

  PtyPair pty_;
  sim::Server drive_{pty_.master(), sim::DriveConfig{}};
  std::jthread serving_;
  std::optional<DeviceServer> server_;
  MemoryForm form_;
  std::vector<std::string> messages_;
  SerialPort port_{[this](const OpenFailure& failure) { messages_.emplace_back(failure.text); }};
  std::optional<MainForm> main_;
  std::chrono::steady_clock::time_point now_{};
  std::vector<PortEvent> events_;
};

TEST_P(DeviceServerLine, PollsTheDrive) {
  for (int i = 0; i < 20; ++i) Tick();
  EXPECT_TRUE(messages_.empty());
  // Every tick after the first sends one request, and its reply is read by the next.
  EXPECT_GE(Replies(), 15u);
  EXPECT_GE(drive_.Requests().size(), 19u);
  EXPECT_EQ(form_.StatusBar1.PanelText(0), server_->PortName());
  EXPECT_NE(form_.StatusBar1.PanelToolTip(0).find("soros eszközszerver"), std::string::npos);
  // The network's round trip is part of the reply's wait.
  EXPECT_GT(port_.Latency(), 0us);
  // The drive's line as the panel left it; over raw TCP as the server set it.
  EXPECT_EQ(SettingsOf(pty_.master()), (LineSettings{38400, 8, false, 1}));
}

TEST_P(DeviceServerLine, ACutConnectionIsLostThenPollingResumes) {
  for (int i = 0; i < 5; ++i) Tick();
  ASSERT_GE(Replies(), 3u);

  server_->Stop();
  EXPECT_LE(TicksUntil([&] { return main_->Cycle().Port().Lost(); }, 10), 2);
  EXPECT_EQ(form_.StatusBar1.PanelText(0), kPortLostPanelText);
  EXPECT_TRUE(form_.Label2.Greyed());
  // Tried once a second while the server is away, refused each time, and no message.
  for (int i = 0; i < 25; ++i) Tick();
  EXPECT_EQ(main_->Cycle().Port().Attempts(), 2);
  EXPECT_TRUE(messages_.empty());

  ASSERT_TRUE(server_->Start());
  const std::uint32_t before = Replies();
  EXPECT_LE(TicksUntil([&] { return Replies() > before; }, 30), 12);
  EXPECT_EQ(form_.StatusBar1.PanelText(0), server_->PortName());
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0].kind, PortEvent::Kind::kLost);
  EXPECT_EQ(events_[1].kind, PortEvent::Kind::kBack);
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_FALSE(form_.Label2.Greyed());
  EXPECT_TRUE(messages_.empty());
}

// Every byte value crosses unaltered both ways; over telnet 0xFF is the one that is escaped.
TEST(DeviceServerBytes, PassUnalteredBothWays) {
  std::vector<std::uint8_t> all(256);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
  const std::vector<std::uint8_t> iacs(40, 0xFF);
  for (const bool rfc2217 : {false, true}) {
    PtyPair line;
    DeviceServer server(line.path(), "38400n81", rfc2217);
    SerialPort port([](const OpenFailure& failure) { ADD_FAILURE() << failure.text; });
    ASSERT_EQ(port.OpenPort(server.PortName().c_str(), kLineBaud), 1) << server.PortName();
    for (const std::vector<std::uint8_t>& bytes : {all, iacs}) {
      ASSERT_EQ(port.WritePort(bytes.data(), static_cast<int>(bytes.size())), 1);
      EXPECT_EQ(line.Receive(bytes.size()), bytes) << server.PortName();
      line.Send(bytes);
      std::vector<std::uint8_t> back;
      while (back.size() < bytes.size() && port.WaitReadable(kReplyWaitMs)) {
        const std::span<const std::uint8_t> read = port.Read();
        back.insert(back.end(), read.begin(), read.end());
      }
      EXPECT_EQ(back, bytes) << server.PortName();
    }
  }
}

// A server that negotiates, then sends nothing but telnet commands: the port is lost, and says
// why in its tool tip and in the record's line, then is opened again a second later.
TEST(DeviceServerFlood, ACommandsOnlyServerIsLostWithItsCauseThenOpenedAgain) {
  FloodingServer server;
  server.Start(Flood::kNop);
  MemoryForm form;
  std::vector<std::string> messages;
  SerialPort port([&](const OpenFailure& failure) { messages.emplace_back(failure.text); });
  MainForm main(form.Controls(), port, FormOptions{server.PortName(), ","});
  main.FormCreate();
  std::chrono::steady_clock::time_point now{};
  main.SetClock([&] { return now; });
  std::vector<PortEvent> events;
  main.AddTickObserver([&](const TickReport& r) {
    events.insert(events.end(), r.portEvents.begin(), r.portEvents.end());
  });
  // Ticks paced by the wait for a reply that never comes, as in the program.
  const auto tick = [&] {
    now += 100ms;
    form.Timer1.Fire();
    port.WaitReadable(100);
  };
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (!main.Cycle().Port().Lost() && std::chrono::steady_clock::now() < until) tick();
  ASSERT_TRUE(main.Cycle().Port().Lost());
  EXPECT_TRUE(messages.empty());
  const std::string cause(CauseText(OpenCause::kCommandsOnly));
  EXPECT_NE(form.StatusBar1.PanelToolTip(0).find("elveszett (" + cause + ")"), std::string::npos)
      << form.StatusBar1.PanelToolTip(0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].cause, OpenCause::kCommandsOnly);
  EXPECT_NE(PortEventText(events[0]).find(cause), std::string::npos) << PortEventText(events[0]);

  // The try again a second later runs beside the ticks: they go on, a little apart in real
  // time too, until its connect and negotiation are through.
  const int ticksToBack = testing::TicksUntil(
      [&] {
        tick();
        std::this_thread::sleep_for(10ms);
      },
      [&] { return !main.Cycle().Port().Lost(); }, 1000);
  EXPECT_GE(ticksToBack, 10);
  EXPECT_LE(ticksToBack, 1000);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, PortEvent::Kind::kBack);
  EXPECT_EQ(form.StatusBar1.PanelToolTip(0).find(cause), std::string::npos);
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Schemes, DeviceServerLine,
                         ::testing::Values(Scheme{"Tcp", false, "38400n81"},
                                           Scheme{"Rfc2217", true, "9600n82"}),
                         [](const ::testing::TestParamInfo<Scheme>& scheme) {
                           return std::string(scheme.param.name);
                         });

}  // namespace
}  // namespace vfd::testing
