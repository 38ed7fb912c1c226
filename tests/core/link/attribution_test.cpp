// Which request a reply answers: scripts of bytes arriving around the panel's requests, one
// row each, and what the reply label, the reply counter and the run record's result show at
// every tick. No row may show a frame under an address or a parameter the drive did not put
// in it, nor a frame made of bytes from two replies.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/panel/panel_fixture.h"
#include "engine/panel/poll_cycle.h"
#include "services/record/record_csv.h"
#include "services/record/record_line.h"
#include "services/record/record_texts.h"

namespace vfd::testing {
namespace {

using std::chrono::milliseconds;

Bytes Head(const Bytes& frame) {
  return Bytes(frame.begin(), frame.begin() + 8);
}
Bytes Tail(const Bytes& frame) {
  return Bytes(frame.begin() + 8, frame.end());
}
Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
Bytes R(int address, int parameter, int value) {
  return ReplyBytes(static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(parameter),
                    static_cast<std::uint16_t>(value));
}

// Bytes that come while the tick waits, `afterMs` after the tick began.
struct Piece {
  int afterMs;
  Bytes bytes;
};

// One tick: what is selected for its request, what came before it and while it waits, and
// what it shows.
struct Step {
  int address = 1;    // selected before the tick
  int parameter = 2;  // selected before the tick
  Bytes before;       // arrived since the last tick
  std::vector<Piece> during;
  std::string label;   // Label2 after the tick
  std::uint32_t rx;    // the reply counter after it
  std::string result;  // the record's result column for it
};

struct Script {
  std::string name;
  int intervalMs;
  std::vector<Step> ticks;  // from the first tick that sends
};

void PrintTo(const Script& script, std::ostream* os) {
  *os << script.name;
}

const std::string kNothing{kNothingReadText};
const std::string kTaken{ReplyCheckText(ReplyCheck::kAccepted)};
const std::string kLate{ReplyCheckText(ReplyCheck::kLate)};
const std::string kNoFrame{ReplyCheckText(ReplyCheck::kNoStx)};
const std::string kOtherParameter{ReplyCheckText(ReplyCheck::kWrongParameter)};
const std::string kCut{ReplyCheckText(ReplyCheck::kTruncated)};

class AttributionTest : public PanelTest, public ::testing::WithParamInterface<Script> {
 protected:
  AttributionTest() {
    main.AddTickObserver([this](const TickReport& r) {
      std::string line;
      AppendTickLine(line, "t", r);
      results.push_back(ParseCsv(line).at(0).at(kResultColumn));
    });
  }

  // The pieces go out one at each look at the clock once the one before is read, until the
  // panel's request is on the line; the clock reads the time the last piece read came.
  void TickWith(const Step& step) {
    form.ComboBox3.SetItemIndex(step.address - 1);
    form.ComboBox1.SetItemIndex(step.parameter);
    if (!step.before.empty()) {
      pty.Send(step.before);
      ASSERT_TRUE(pty.WaitQueuedOnPort(static_cast<int>(step.before.size())));
    }
    std::size_t next = 0;
    Bytes sent;
    const auto start = now + interval;
    main.SetClock([&] {
      const auto seen = now;
      if (next < step.during.size() && sent.empty() && pty.WaitQueuedOnPort(0, milliseconds(0))) {
        sent = pty.ReceiveAvailable();
        if (sent.empty()) {
          const Piece& piece = step.during[next++];
          pty.Send(piece.bytes);
          EXPECT_TRUE(pty.WaitQueuedOnPort(static_cast<int>(piece.bytes.size())));
          now = start + milliseconds(piece.afterMs);
        }
      }
      return seen;
    });
    Tick();
    main.SetClock([this] { return now; });
    EXPECT_EQ(next, step.during.size()) << "a piece meant for the wait came after the request";
    const Bytes rest = pty.Receive(kIdlePollLength - sent.size());
    EXPECT_EQ(sent.size() + rest.size(), kIdlePollLength) << "one idle poll a tick";
  }

  static constexpr std::size_t kIdlePollLength = 14;

  std::vector<std::string> results;
};

TEST_P(AttributionTest, EveryShownReplyAnswersTheRequestItFollows) {
  const Script& script = GetParam();
  interval = milliseconds(script.intervalMs);
  FirstTick();
  for (std::size_t i = 0; i < script.ticks.size(); ++i) {
    SCOPED_TRACE("tick " + std::to_string(i + 1));
    const Step& step = script.ticks[i];
    TickWith(step);
    EXPECT_EQ(form.Label2.Caption(), step.label);
    EXPECT_EQ(main.State().replyCounter, step.rx);
    EXPECT_EQ(results.back(), step.result);
  }
}

// Drive 1 answers in two pieces, 60 ms and 130 ms after each request to it.
const Bytes d1a = R(1, 2, 100);  // to the request of tick 1
const Bytes d1b = R(1, 2, 200);  // to the request of tick 2
const Bytes d2 = R(2, 2, 300);   // drive 2, at once, to the request of tick 3
const Bytes x = R(1, 3, 12);
const Bytes y = R(1, 18, 500);  // the head of x with the tail of y: parameter 18, "500V"

const Script kScripts[] = {
    {"two-piece reply across an address change",
     100,
     {{1, 2, {}, {}, "0", 0, kNothing},
      {1, 2, Head(d1a), {}, "0", 0, kLate},
      {2, 2, Joined({Tail(d1a), Head(d1b)}), {}, "0", 0, kLate},
      {2, 2, Tail(d1b), {}, "0", 0, kNoFrame},
      {2, 2, {}, {}, "0", 0, kNothing}}},
    {"two-piece reply across an address change, a drive at 2 too",
     100,
     {{1, 2, {}, {}, "0", 0, kNothing},
      {1, 2, Head(d1a), {}, "0", 0, kLate},
      {2, 2, Joined({Tail(d1a), Head(d1b)}), {}, "0", 0, kLate},
      {2, 2, Joined({d2, Tail(d1b)}), {}, "30,0Hz", 1, kTaken}}},
    {"a reply and the head of the next",
     100,
     {{1, 2, {}, {}, "0", 0, kNothing},
      {1, 2, Joined({R(1, 2, 500), Head(R(1, 2, 600))}), {}, "50,0Hz", 1, kTaken},
      {1, 2, Tail(R(1, 2, 600)), {}, "50,0Hz", 1, kNoFrame}}},
    {"bytes lost between two replies, across a request",
     100,
     {{1, 2, {}, {}, "0", 0, kNothing},
      {1, 2, Head(x), {}, "0", 0, kLate},
      {1, 2, Tail(y), {}, "0", 0, kNoFrame}}},
    // The tail comes 8 ms after the head: longer than a whole reply takes on the line.
    {"bytes lost between two replies, in one wait",
     1,
     {{1, 2, {}, {}, "0", 0, kNothing}, {1, 2, {}, {{1, Head(x)}, {9, Tail(y)}}, "0", 0, kCut}}},
    {"a noise byte before a reply",
     100,
     {{1, 2, {}, {}, "0", 0, kNothing},
      {1, 2, Joined({{0xFF}, R(1, 2, 500)}), {}, "50,0Hz", 1, kTaken}}},
    {"two replies in one read",
     100,
     {{1, 2, {}, {}, "0", 0, kNothing},
      {1, 2, Joined({R(1, 2, 500), R(1, 2, 600)}), {}, "50,0Hz", 1, kTaken}}},
    // Each reply comes 130 ms after its request: one request behind, but never under a
    // parameter other than the one its request asked for.
    {"a drive slower than the interval at 100 ms",
     100,
     {{1, 2, {}, {}, "0", 0, kNothing},
      {1, 2, {}, {}, "0", 0, kNothing},
      {1, 3, R(1, 2, 100), {}, "10,0Hz", 1, kTaken},
      {1, 3, R(1, 2, 200), {}, "10,0Hz", 1, kOtherParameter},
      {1, 3, R(1, 3, 12), {}, "1,2A", 2, kTaken}}},
    // Each reply comes 8 ms after its request, when the panel has given up waiting and sent
    // the next: each is late, counted, never shown.
    {"a drive slower than the interval at 1 ms",
     1,
     {{1, 2, {}, {}, "0", 0, kNothing},
      {1, 2, {}, {}, "0", 0, kNothing},
      {1, 2, R(1, 2, 100), {}, "0", 0, kLate},
      {1, 2, R(1, 2, 200), {}, "0", 0, kLate}}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, AttributionTest, ::testing::ValuesIn(kScripts),
                         [](const auto& row) {
                           std::string name;
                           for (const unsigned char c : row.param.name)
                             name += std::isalnum(c) ? char(c) : '_';
                           return name;
                         });

}  // namespace
}  // namespace vfd::testing
