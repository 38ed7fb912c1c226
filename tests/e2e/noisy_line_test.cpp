// The real window (headless Qt widgets, real timer) on a line that carries a trickle of STX
// bytes: each starts a frame that the next one breaks. A tick's wait ends at a time, whatever
// comes, so no tick goes on taking bytes in: each takes what its own interval brought.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/protocol/wire.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

using namespace std::chrono_literals;

TEST(NoisyLine, TrickleOfStxHoldsNoTickBeyondItsOwnBytes) {
  testing::PtyPair pty;
  testing::TestApplication();
  std::vector<std::string> messages;
  auto form = std::make_unique<TForm1>(
      FormOptions{pty.path(), ","},
      [&](const OpenFailure& failure) { messages.emplace_back(failure.text); });
  std::vector<std::size_t> reads;  // bytes each tick took in
  form->Logic().AddTickObserver([&](const TickReport& r) { reads.push_back(r.read.size()); });

  // One STX every 4 ms, from the first tick on.
  std::jthread trickle([&pty](std::stop_token stop) {
    while (!stop.stop_requested()) {
      pty.Send({kStx});
      std::this_thread::sleep_for(4ms);
    }
  });
  form->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reads.size() >= 15; }, 30000));
  form->Timer1->stop();
  trickle.request_stop();
  trickle.join();

  EXPECT_TRUE(messages.empty());
  // At 100 ms a tick gets some 25 bytes. A wait that let every STX move its end on would go
  // on until its read limit of 1023 bytes, four seconds of this trickle; the bound here leaves
  // room for a window held up by a loaded machine.
  const std::size_t most = *std::max_element(reads.begin(), reads.end());
  EXPECT_LT(most, 200u) << "a tick waited on the trickle";
  EXPECT_GT(most, 0u) << "the trickle never reached the panel";
  EXPECT_EQ(form->Logic().State().replyCounter, 0u);
}

}  // namespace
}  // namespace vfd
