// Test sequences run by the real (headless) window against the simulated drive on a
// pseudo-terminal: every step goes out through the ticks, the checks read the replies, and
// whatever ends a run early leaves the drive stopped, with the stop frames on the wire.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "programs/sim/drive_line.h"
#include "programs/sim/server.h"
#include "services/sequence/sequence_parser.h"
#include "services/sequence/sequence_runner.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"
#include "ui/window/wait_until.h"

namespace vfd {
namespace {

using testing::WaitUntil;

// Typed into Edit1 and applied with check box 35 in Start, so the panel ticks every 10 ms while a
// sequence runs.
constexpr int kInterval = 10;  // ms
// Digital command numbers as the drive receives them: Commands() reports requests as (number, on)
// pairs, and ExpectStoppedOnTheWire looks for these two.
constexpr unsigned kStartSwitch = 1;
constexpr unsigned kStopCommand = 8;

// Starts, waits for 25 Hz, checks it for a while and the current at once, stops.
constexpr std::string_view kRamp =
    "érték frekvencia\n"
    "alapjel 25 Hz\n"
    "be \"Start Kapcsoló\"\n"
    "vár amíg frekvencia >= 24,5 Hz legfeljebb 3 s\n"
    "ellenőriz frekvencia 24..26 Hz végig 300 ms\n"
    "ellenőriz Imotor 0..100 A\n"
    "megjegyzés felpörgött\n"
    "ki 1\n"
    "vár amíg frekvencia <= 0,5 Hz legfeljebb 3 s\n";

// Each test gets its own pseudo-terminal drive, a thread that serves it, the headless form polling
// it, and a SequenceRunner fed after every tick of that form.
class SequenceOnTheDrive : public ::testing::Test {
 protected:
  // The server thread runs before the form opens the port, and the wait for three decoded replies
  // means the drive is already answering before any sequence is loaded.
  void Start(sim::DriveConfig drive, sim::ServerOptions options = {}) {
    auto line = sim::DriveLine::NewPseudoTerminal();
    ASSERT_TRUE(line) << line.Reason();
    line_ = std::move(*line);
    server_ = std::make_unique<sim::Server>(line_->fd(), drive, std::move(options));
    serving_ = std::jthread([server = server_.get()](std::stop_token stop) { server->Run(stop); });
    testing::TestApplication();
    // Open failures are dropped here; a port that does not open shows up as the reply wait at the
    // end of Start timing out.
    form_ = std::make_unique<TForm1>(FormOptions{line_->path(), ","}, [](const OpenFailure&) {});
    form_->Edit1->setText(QString::number(kInterval));
    form_->CheckBoxN(35)->setChecked(true);
    runner_ = std::make_unique<SequenceRunner>(form_->Logic().Engine(), ",");
    // The observer captures this and calls runner_, which is why runner_ is built on the line
    // before; TearDown resets form_ first, so no tick reaches runner_ once members are destroyed.
    form_->Logic().AddTickObserver([this](const TickReport& r) { runner_->AfterTick(r); });
    ASSERT_TRUE(WaitUntil([&] { return form_->Logic().State().replyCounter >= 3; }));
  }

  // The form goes first so it releases the port while the drive still serves, then the drive
  // thread is stopped and joined.
  void TearDown() override {
    form_.reset();
    if (serving_.joinable()) {
      serving_.request_stop();
      serving_.join();
    }
  }

  // Returns "" when the text parses and the runner accepts it, "syntax" when parsing fails (also
  // recorded as a test failure), or else the runner's refusal.
  std::string Load(std::string_view text) {
    ParsedSequence parsed = ParseSequence(text);
    EXPECT_TRUE(parsed.sequence.has_value());
    if (!parsed.sequence) return "syntax";
    return runner_->Load(std::move(*parsed.sequence), text);
  }

  // Runs it to its end.
  void Run(std::string_view text) {
    ASSERT_EQ(Load(text), "");
    ASSERT_EQ(runner_->Start(), "");
    // A whole run can take seconds of waits and checks, so a longer wait limit is passed than the
    // default.
    ASSERT_TRUE(WaitUntil([&] { return runner_->Ended(); }, 30000));
  }

  // The digital commands the drive received, in order: number and on/off.
  std::vector<std::pair<unsigned, bool>> Commands() const {
    // Analog setpoints and idle polls are left out, so only switched commands remain, in the order
    // they arrived.
    std::vector<std::pair<unsigned, bool>> commands;
    for (const sim::Request& r : server_->Requests()) {
      if (!r.IsAnalog() && !r.IsIdlePoll()) commands.emplace_back(r.Number(), r.IsOn());
    }
    return commands;
  }

  // Stop on went out after the last start on, and the start switch is off.
  void ExpectStoppedOnTheWire() {
    ASSERT_TRUE(WaitUntil([&] {
      const auto commands = Commands();
      // Reverse iterators: start is the last start-on, and both searches below cover only what
      // came after it. Example: (1,on),(8,on),(1,off) reversed puts start at index 2, stop at 1
      // and off at 0, so the check passes.
      const auto start =
          std::find(commands.rbegin(), commands.rend(), std::pair{kStartSwitch, true});
      const auto stop = std::find(commands.rbegin(), start, std::pair{kStopCommand, true});
      const auto off = std::find(commands.rbegin(), start, std::pair{kStartSwitch, false});
      return stop != start && off != start;
    })) << "no stop after the start";
    // The wire alone is not enough: the drive model at address 1 must also show its start-switch
    // input released.
    EXPECT_TRUE(WaitUntil([&] {
      return server_->WithModelAt(
          1, [](sim::DriveModel& d) { return !d.Input(sim::Terminal::kStartSwitch); });
    }));
  }

  std::optional<sim::DriveLine> line_;
  std::unique_ptr<sim::Server> server_;
  std::jthread serving_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<SequenceRunner> runner_;
};

TEST_F(SequenceOnTheDrive, ARampThatHoldsPassesEveryStep) {
  // At 100 Hz/s the drive reaches 25 Hz in about a quarter second, well inside the 3 s limit of
  // the wait step.
  Start({.rampHzPerSecond = 100});
  Run(kRamp);
  EXPECT_EQ(runner_->Verdict(), RunVerdict::kPassed) << runner_->EndReason();
  const std::vector<ReportStep>& steps = runner_->Steps();
  ASSERT_EQ(steps.size(), 9u);
  for (const ReportStep& step : steps) {
    SCOPED_TRACE(step.text);
    EXPECT_TRUE(step.result == StepResult::kPassed || step.result == StepResult::kDone);
  }
  // Index 3 is the fourth line of kRamp, the conditional wait; index 4 is the 300 ms check, whose
  // minimum must be a value starting with 2 (24..26 Hz).
  EXPECT_EQ(steps[3].result, StepResult::kPassed);
  EXPECT_NE(steps[4].measured.find("min 2"), std::string::npos) << steps[4].measured;
  EXPECT_NE(steps[4].measured.find(" Hz"), std::string::npos);
  EXPECT_EQ(steps[6].remark, "felpörgött");
  // The setpoint went out as the slider sends it, the start on then off.
  const auto requests = server_->Requests();
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const sim::Request& r) {
    // 25 Hz goes out as 250 on analog channel 1, the same scaling the slider uses.
    return r.IsAnalog() && r.Number() == 1 && r.value == 250;
  }));
  const auto commands = Commands();
  const auto on = std::find(commands.begin(), commands.end(), std::pair{kStartSwitch, true});
  ASSERT_NE(on, commands.end());
  EXPECT_NE(std::find(on, commands.end(), std::pair{kStartSwitch, false}), commands.end());
  // The followed values carry the run's samples.
  ASSERT_FALSE(runner_->Series().empty());
  EXPECT_EQ(runner_->Series()[0].name, "1: frekvencia");
  EXPECT_GT(runner_->Series()[0].points.size(), 5u);
}

TEST_F(SequenceOnTheDrive, ADriveThatDoesNotReachItsFrequencyFailsThereAndIsStopped) {
  Start({.rampHzPerSecond = 1});
  Run(kRamp);
  EXPECT_EQ(runner_->Verdict(), RunVerdict::kFailed);
  const std::vector<ReportStep>& steps = runner_->Steps();
  EXPECT_EQ(steps[3].result, StepResult::kFailed);
  EXPECT_NE(steps[3].measured.find("utoljára"), std::string::npos) << steps[3].measured;
  EXPECT_NE(steps[3].remark.find("3,0 s alatt nem teljesült"), std::string::npos);
  EXPECT_NE(runner_->EndReason().find("4. sor"), std::string::npos) << runner_->EndReason();
  for (std::size_t i = 4; i < steps.size(); ++i) EXPECT_EQ(steps[i].result, StepResult::kNotRun);
  ExpectStoppedOnTheWire();
}

TEST_F(SequenceOnTheDrive, AFaultInTheStateWordAbortsTheRunAndStopsTheDrive) {
  // The drive trips at 10 Hz on its way up, during the wait for 24,5 Hz, so that step is the one
  // aborted.
  Start({.rampHzPerSecond = 100, .tripAtHz = 10.0});
  Run(kRamp);
  EXPECT_EQ(runner_->Verdict(), RunVerdict::kAborted);
  EXPECT_NE(runner_->EndReason().find("hibát jelzett"), std::string::npos) << runner_->EndReason();
  EXPECT_NE(runner_->EndReason().find("Túlfrekvencia"), std::string::npos) << runner_->EndReason();
  EXPECT_EQ(runner_->Steps()[3].result, StepResult::kAborted);
  ExpectStoppedOnTheWire();
}

TEST_F(SequenceOnTheDrive, AnAbortStopsTheRunAndTheDrive) {
  Start({.rampHzPerSecond = 100});
  // The one-minute wait keeps step 1 current long enough to abort it.
  ASSERT_EQ(Load("be 1\nvár 1 perc\n"), "");
  ASSERT_EQ(runner_->Start(), "");
  ASSERT_TRUE(WaitUntil([&] { return runner_->Current() == 1u; }));
  // Abort takes effect at once: the verdict and the step result are read right after it without
  // waiting.
  runner_->Abort("A kezelő megszakította.");
  EXPECT_EQ(runner_->Verdict(), RunVerdict::kAborted);
  EXPECT_EQ(runner_->Steps()[1].result, StepResult::kAborted);
  EXPECT_EQ(runner_->Steps()[1].remark, "A kezelő megszakította.");
  ExpectStoppedOnTheWire();
}

TEST_F(SequenceOnTheDrive, AValueThatStopsComingFailsItsCheckInsteadOfPassingOnTheLastOne) {
  sim::ServerOptions options;
  // The drive stops answering partway through; the one-minute check must fail for want of fresh
  // values rather than pass on the last frequency it got.
  options.faults.silentAfter = 40;
  Start({}, std::move(options));
  Run("ellenőriz frekvencia 0..1 Hz végig 1 perc\n");
  EXPECT_EQ(runner_->Verdict(), RunVerdict::kFailed);
  EXPECT_NE(runner_->Steps()[0].remark.find("nincs friss érték"), std::string::npos)
      << runner_->Steps()[0].remark;
}

TEST_F(SequenceOnTheDrive, ANameThatStandsForNothingRunsNothing) {
  Start({});
  // Commands already sent at start-up, so the cases are shown to add none.
  const std::size_t before = Commands().size();
  struct Case {
    std::string_view text;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"be 1\nbe \"Start gomb\"\n", "2. sor: nincs ilyen parancs: „Start gomb”"},
      {"be 1\nellenőriz Imotor 0..5 Hz\n", "2. sor: a(z) Imotor egysége A, nem Hz"},
      {"alapjel 25 V\n", "1. sor: az alapjel egysége"},
      {"alapjel 250 Hz\n", "1. sor: "},
      {"érték cím 2 frekvencia\n", "1. sor: a kijelzett érték csak a kiválasztott hajtásé"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Load(c.text), "");
    // Every case loads without a syntax error; Start returns a non-empty refusal and no step
    // begins.
    const std::string reason = runner_->Start();
    EXPECT_TRUE(reason.starts_with(c.reason)) << reason;
    EXPECT_FALSE(runner_->Running());
  }
  // Gives ticks time to send anything a refused run might have queued before the count is
  // compared.
  QTest::qWait(100);
  EXPECT_EQ(Commands().size(), before);
  EXPECT_FALSE(form_->CheckBoxN(1)->isChecked());
}

}  // namespace
}  // namespace vfd
