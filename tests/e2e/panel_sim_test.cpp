// The real window (headless Qt widgets, real timer) against the simulated drive over a
// pseudo-terminal: what the operator does arrives at the drive, and what the drive
// answers is what the panel shows.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/protocol/hex_line.h"
#include "core/protocol/reply_frame.h"
#include "core/protocol/reply_text.h"
#include "core/serial/line.h"
#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"
#include "ui/window/wait_until.h"
#include "util/frames.h"

namespace vfd {
namespace {

using testing::WaitUntil;

constexpr int kFastInterval = 10;  // ms: many ticks in little time
// The reply's margin where a reply must come within the panel's time-out: a request reaches
// the drive late when the kernel's worker that moves bytes through a pseudo-terminal is kept
// waiting on a busy machine, and the slack covers that.
constexpr std::chrono::milliseconds kBusyMachineMargin{20};

std::string Utf8(const QString& text) {
  return text.toStdString();
}

class PanelWithSimulator : public ::testing::Test {
 protected:
  void Start(sim::DriveConfig drive = {}, sim::ServerOptions options = {},
             int intervalMs = kFastInterval, std::chrono::microseconds replyMargin = kLineMargin) {
    auto line = sim::DriveLine::NewPseudoTerminal();
    ASSERT_TRUE(line) << line.Reason();
    line_ = std::move(*line);
    server_ = std::make_unique<sim::Server>(line_->fd(), drive, std::move(options));
    serving_ = std::jthread([server = server_.get()](std::stop_token stop) { server->Run(stop); });
    testing::TestApplication();
    std::string port = line_->path();
    if (byLink_) {
      // As a /dev/serial/by-id name: the link goes with the adapter, and the pseudo-terminal's
      // own name, which another test may be given at once, is never opened again.
      char folder[] = "/tmp/panel_sim_XXXXXX";
      ASSERT_NE(mkdtemp(folder), nullptr);
      folder_ = folder;
      port = (folder_ / "usb-adapter-if00").string();
      std::filesystem::create_symlink(line_->path(), port);
    }
    form_ = std::make_unique<TForm1>(
        FormOptions{port, ",", replyMargin},
        [this](const OpenFailure& failure) { messages_.emplace_back(failure.text); });
    form_->show();
    // As the operator would: type the interval, then apply it with "Érvényes".
    form_->Edit1->setText(QString::number(intervalMs));
    form_->CheckBoxN(35)->setChecked(true);
    ASSERT_EQ(form_->Timer1->interval(), intervalMs);
    ASSERT_TRUE(WaitForTicks(3));
    ASSERT_TRUE(messages_.empty());
  }

  void TearDown() override {
    form_.reset();  // purges the port while the drive still listens
    StopDrive();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // The adapter pulled out: the drive, its line and the link to it gone.
  void PullOut() {
    StopDrive();
    std::filesystem::remove_all(folder_);
    line_->Close();
  }

  void StopDrive() {
    if (serving_.joinable()) {
      serving_.request_stop();
      serving_.join();
    }
  }

  std::uint32_t Ticks() const { return form_->Logic().State().tickCounter; }

  bool WaitForTicks(std::uint32_t more) {
    const std::uint32_t target = Ticks() + more;
    return WaitUntil([&] { return Ticks() >= target; });
  }

  // Stops the timer and waits until the drive has read every request the panel sent.
  void Quiesce() {
    form_->Timer1->stop();
    ASSERT_TRUE(WaitUntil([&] { return server_->Requests().size() + 1 >= Ticks(); }));
    EXPECT_EQ(server_->Requests().size() + 1, Ticks()) << "one request per tick after the first";
  }

  void Select(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);  // as when the operator picks it from the list
  }

  bool byLink_ = false;  // the panel opens the line through a link of its own
  std::filesystem::path folder_;
  std::optional<sim::DriveLine> line_;
  std::unique_ptr<sim::Server> server_;
  std::jthread serving_;
  std::unique_ptr<TForm1> form_;
  std::vector<std::string> messages_;
};

TEST_F(PanelWithSimulator, ClickedCommandArrivesInOrderAndOnTime) {
  Start();
  QCheckBox* stop = form_->CheckBoxN(8);
  QTest::mouseClick(stop, Qt::LeftButton, {}, QPoint(6, stop->height() / 2));
  ASSERT_TRUE(stop->isChecked());

  auto offSeen = [&] {
    const auto requests = server_->Requests();
    return std::any_of(requests.begin(), requests.end(), [](const sim::Request& r) {
      return !r.IsAnalog() && r.Number() == 8 && !r.IsOn();
    });
  };
  ASSERT_TRUE(WaitUntil(offSeen));
  EXPECT_FALSE(stop->isChecked());
  Quiesce();

  const auto requests = server_->Requests();
  const auto on = std::find_if(requests.begin(), requests.end(), [](const sim::Request& r) {
    return !r.IsAnalog() && r.Number() == 8 && r.IsOn();
  });
  ASSERT_NE(on, requests.end());
  const auto off = std::find_if(on, requests.end(), [](const sim::Request& r) {
    return !r.IsAnalog() && r.Number() == 8 && !r.IsOn();
  });
  ASSERT_NE(off, requests.end());
  EXPECT_EQ(off - on, 20) << "off goes out 20 ticks after on";
  EXPECT_TRUE(std::all_of(requests.begin(), on, [](const auto& r) { return r.IsIdlePoll(); }));
  EXPECT_TRUE(std::all_of(on + 1, off, [](const auto& r) { return r.IsIdlePoll(); }));
  for (const auto& r : requests) {
    EXPECT_EQ(r.address, 1);
    EXPECT_EQ(r.parameter, 2);
  }
}

struct SliderCase {
  int kind;
  int position;
  std::uint32_t value;
  int bits;
  const char* label;
};

TEST_F(PanelWithSimulator, SliderSetpointArrivesScaledForEachKind) {
  Start();
  const SliderCase cases[] = {
      {0, 2500, 250, 16, "25,0Hz"},  {1, 2500, 2500, 16, "25,00%"},
      {2, 7500, 10240, 32, "10240"}, {2, 0, static_cast<std::uint32_t>(-20480), 32, "-20480"},
      {3, 30, 30, 16, "3,0s"},
  };
  for (const auto& c : cases) {
    const std::size_t before = server_->Requests().size();
    form_->ComboBox2->setCurrentIndex(c.kind);
    form_->TrackBar1->setValue(c.position);
    // The setpoint's frame, wherever it stands among the polls that follow it.
    std::optional<sim::Request> setpoint;
    auto arrived = [&] {
      const auto requests = server_->Requests();
      for (std::size_t i = before; i < requests.size(); ++i) {
        const sim::Request& r = requests[i];
        if (r.IsAnalog() && r.Number() == static_cast<unsigned>(c.kind + 1) && r.value == c.value)
          setpoint = r;
      }
      return setpoint.has_value();
    };
    ASSERT_TRUE(WaitUntil(arrived)) << "kind " << c.kind << " position " << c.position;
    EXPECT_EQ(setpoint->valueBits, c.bits);
    EXPECT_EQ(Utf8(form_->Label1->text()), c.label);
  }
  EXPECT_EQ(server_->WithModel([](sim::DriveModel& m) { return m.PositionSetpoint(); }), -20480);
  Quiesce();
}

struct ShownCase {
  int parameter;
  const char* unit;  // whole numbers: the drive's value in decimal, then this
};

class ReplyShownUnderType : public PanelWithSimulator,
                            public ::testing::WithParamInterface<sim::DriveType> {};

TEST_P(ReplyShownUnderType, LabelShowsTheDrivesValue) {
  const bool rza = GetParam() == sim::DriveType::kRza;
  Start({.address = 1, .type = GetParam(), .rampHzPerSecond = 1000});
  if (rza) Select(form_->ComboBox4, 0);
  ASSERT_EQ(form_->ComboBox1->count(), rza ? 25 : 28);

  // Run the drive at 25 Hz.
  form_->TrackBar1->setValue(2500);
  form_->CheckBoxN(1)->setChecked(true);
  ASSERT_TRUE(WaitUntil([&] { return Utf8(form_->Label2->text()) == "25,0Hz"; }))
      << Utf8(form_->Label2->text());

  const std::vector<ShownCase> cases =
      rza ? std::vector<ShownCase>{{16, "V"}, {13, "rpm"}, {15, "V"}}
          : std::vector<ShownCase>{{18, "V"}, {14, "rpm"}, {17, "V"}, {13, ""}};
  for (const auto& c : cases) {
    form_->ComboBox1->setCurrentIndex(c.parameter);
    const auto value = server_->WithModel(
        [&](sim::DriveModel& m) { return m.ParameterValue(static_cast<unsigned>(c.parameter)); });
    const std::string expected = std::to_string(value) + c.unit;
    EXPECT_TRUE(WaitUntil([&] { return Utf8(form_->Label2->text()) == expected; }))
        << "parameter " << c.parameter << ": shown " << Utf8(form_->Label2->text())
        << ", drive has " << expected;
  }
  // The state word of a running drive, and the mode word of one driven over RS485.
  form_->ComboBox1->setCurrentIndex(0);
  EXPECT_TRUE(WaitUntil([&] { return Utf8(form_->Label2->text()).starts_with("Megy"); }));
  form_->ComboBox1->setCurrentIndex(1);
  EXPECT_TRUE(WaitUntil([&] { return Utf8(form_->Label2->text()) == "Előre RS485táv"; }))
      << Utf8(form_->Label2->text());
  Quiesce();
}

INSTANTIATE_TEST_SUITE_P(BothTypes, ReplyShownUnderType,
                         ::testing::Values(sim::DriveType::kRza, sim::DriveType::kNbe),
                         [](const auto& row) {
                           return row.param == sim::DriveType::kRza ? "Rza" : "Nbe";
                         });

// A paced drive whose thread keeps its time on a busy machine (KeepTimeOnABusyMachine). What
// the tests check is the order of things on the wire, not their speed (docs/performance.md
// has the figures). The drive's line runs at the panel's speed: a reply whole sooner than
// both frames take on the line is taken for the late answer to an earlier request.
sim::ServerOptions PacedLine(bool halfDuplex, int baud = kLineBaud) {
  sim::ServerOptions options;
  options.pacing = {.baud = baud, .halfDuplex = halfDuplex};
  return options;
}

TEST_F(PanelWithSimulator, FaultyLineNeverShowsWhatTheDriveDidNotSend) {
  sim::ServerOptions options = PacedLine(false);
  options.faults = {.dropPercent = 20,
                    .wrongAddress = true,
                    .splitPause = std::chrono::milliseconds(4),
                    .noiseBytes = 5,
                    .sharePercent = 30,
                    .seed = 7};
  Start({.address = 1, .type = sim::DriveType::kNbe, .rampHzPerSecond = 50}, options, kFastInterval,
        kBusyMachineMargin);
  form_->CheckBoxN(1)->setChecked(true);
  form_->TrackBar1->setValue(4000);

  std::set<std::string> shown;
  const std::uint32_t until = Ticks() + 150;
  int step = 0;
  ASSERT_TRUE(WaitUntil([&] {
    shown.insert(Utf8(form_->Label2->text()));
    // Ask for other values now and then, so that more than one kind of reply is checked.
    if (++step % 40 == 0) form_->ComboBox1->setCurrentIndex((step / 40) % 5);
    return Ticks() >= until;
  }));
  Quiesce();
  EXPECT_TRUE(messages_.empty());

  std::set<std::string> sentLines;
  std::set<std::string> sentTexts{"0"};  // the label's caption before any reply
  for (const sim::SentReply& reply : server_->Replies()) {
    if (reply.wrongAddress) continue;
    sentLines.insert(HexLine(std::span(reply.frame).first(kReplyLoggedLength)));
    sentTexts.insert(
        ReplyText(DecodeReply(std::span<const std::uint8_t, kReplyLength>(reply.frame)),
                  DriveType::kNbe, ","));
  }
  const auto logged = form_->Memo2->toPlainText().split('\n', Qt::SkipEmptyParts);
  EXPECT_FALSE(logged.isEmpty()) << "no reply got through at all";
  for (const QString& line : logged) {
    EXPECT_TRUE(sentLines.contains(Utf8(line))) << "logged a reply never sent: " << Utf8(line);
  }
  for (const std::string& text : shown) {
    EXPECT_TRUE(sentTexts.contains(text)) << "shown a value never sent: " << text;
  }
}

TEST_F(PanelWithSimulator, UnpluggedDriveLeavesThePanelTickingQuietly) {
  byLink_ = true;
  Start();
  ASSERT_TRUE(WaitForTicks(10));
  PullOut();

  // What the ticks cost meanwhile (processor share, memory) is measured in window_bench.
  ASSERT_TRUE(WaitForTicks(150));
  EXPECT_TRUE(messages_.empty());
  EXPECT_LE(form_->Memo1->blockCount(), 3) << "the idle poll is logged once";
}

// At 1 ms the timer is due long before each reply is in: every tick waits for the reply and
// only then sends, so no request meets a reply on the two wires and no reply is lost.
TEST_F(PanelWithSimulator, AtOneMillisecondEveryReplyIsDecodedAndNoRequestMeetsOne) {
  Start({}, PacedLine(true), 1, kBusyMachineMargin);
  ASSERT_TRUE(WaitForTicks(150));
  Quiesce();  // also: no request was lost
  // The reply to the last request comes after the last tick; wait for the drive to send it.
  ASSERT_TRUE(WaitUntil([&] { return server_->RepliesSent() == server_->Requests().size(); }));
  EXPECT_EQ(server_->Collisions(), 0u) << "a request started while the drive answered";
  EXPECT_EQ(form_->Logic().State().replyCounter + 1, server_->RepliesSent())
      << "every reply decoded but the last one, which no tick came to read";
  EXPECT_EQ(Utf8(form_->Label2->text()), "0,0Hz");
}

// At an interval the line carries, a drive that never answers changes nothing on the wire:
// one idle poll a tick, the frames as they always were.
class SilentDriveAtInterval : public PanelWithSimulator,
                              public ::testing::WithParamInterface<int> {};

TEST_P(SilentDriveAtInterval, FramesUnchangedOnePerTick) {
  sim::ServerOptions options = PacedLine(true, 38400);
  options.faults.silentAfter = 0;
  Start({}, options, GetParam());
  ASSERT_TRUE(WaitForTicks(2000 / GetParam() + 5));
  Quiesce();  // one request a tick after the first
  for (const sim::Request& request : server_->Requests()) {
    EXPECT_TRUE(request.IsIdlePoll());
    EXPECT_EQ(request.address, 1);
    EXPECT_EQ(request.parameter, 2);
  }
  EXPECT_EQ(server_->RepliesSent(), 0u);
  const auto lines = form_->Memo1->toPlainText().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(Utf8(lines[0]), HexLine(testing::RequestBytes(1, 2, kDigitalCommand, 0, 0)));
  EXPECT_EQ(form_->Logic().State().replyCounter, 0u);
}

INSTANTIATE_TEST_SUITE_P(Intervals, SilentDriveAtInterval, ::testing::Values(100, 20),
                         [](const auto& row) { return std::to_string(row.param) + "ms"; });

// Each reply goes out in three pieces with pauses between them: the tick reads them one by
// one while it waits, decodes the reply whole, and only then sends.
TEST_F(PanelWithSimulator, ReplyInThreePiecesIsDecodedWhole) {
  sim::ServerOptions options = PacedLine(true);
  options.faults = {.splitPause = std::chrono::milliseconds(1), .splitPieces = 3};
  Start({}, options, 1, kBusyMachineMargin);
  form_->ComboBox1->setCurrentIndex(9);  // a value that is not 0 when the drive stands
  ASSERT_TRUE(WaitForTicks(60));
  Quiesce();
  ASSERT_TRUE(WaitUntil([&] { return server_->RepliesSent() == server_->Requests().size(); }));
  EXPECT_EQ(server_->Collisions(), 0u);
  EXPECT_EQ(form_->Logic().State().replyCounter + 1, server_->RepliesSent());
  std::set<std::string> sentLines;
  for (const sim::SentReply& reply : server_->Replies()) {
    EXPECT_EQ(reply.cuts.size(), 2u);
    sentLines.insert(HexLine(std::span(reply.frame).first(kReplyLoggedLength)));
  }
  const auto logged = form_->Memo2->toPlainText().split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(logged.isEmpty());
  for (const QString& line : logged) {
    EXPECT_TRUE(sentLines.contains(Utf8(line))) << "logged a reply never sent: " << Utf8(line);
  }
}

}  // namespace
}  // namespace vfd
