#pragma once
// The panel logic on headless controls, wired to a pseudo-terminal whose master side
// the test drives: each Tick() is one expiry of Timer1, `interval` after the last one on
// the clock the cycle waits by.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/wire.h"
#include "doubles/memory_form.h"
#include "ui/form/main_form.h"
#include "util/cable.h"
#include "util/frames.h"

namespace vfd::testing {

// A request frame as the drive sees it.
struct SeenFrame {
  Bytes bytes;

  int address() const { return Byte(5); }
  int parameter() const { return Byte(7); }
  int command() const { return Byte(9); }
  bool analog() const { return (command() & 0x80) != 0; }
  bool on() const { return (command() & 0x40) != 0; }
  int number() const { return command() & 0x3F; }
  bool idle() const { return command() == 0; }
  // The setpoint as sent: 16 bits, or 32 bits in two's complement for analog number 3.
  std::int64_t value() const {
    std::uint32_t v = 0;
    const std::size_t nibbles = bytes.size() - 14;
    for (std::size_t i = 0; i < nibbles; ++i) v = (v << 4) | (bytes[11 + i] & 0x0Fu);
    return nibbles == 8 ? static_cast<std::int32_t>(v) : static_cast<std::int64_t>(v);
  }

 private:
  int Byte(std::size_t at) const {
    if (bytes.size() < at + 2) return -1;
    return (bytes[at] & 0x0F) * 16 + (bytes[at + 1] & 0x0F);
  }
};

class PanelTest : public ::testing::Test {
 protected:
  // `watchedOnly`: the gateway's cycle (FormOptions::watchedOnly); `latency`: as --latency
  // gives it.
  explicit PanelTest(const std::string& portName = {}, bool watchedOnly = false,
                     std::optional<std::chrono::milliseconds> latency = std::nullopt)
      : port([this](const OpenFailure& failure) {
          messages.push_back(std::string(failure.caption) + ": " + std::string(failure.text));
          if (onMessage) onMessage();
        }),
        main(form.Controls(), port,
             FormOptions{.portName = portName.empty() ? pty.PortName() : portName,
                         .decimalSeparator = ",",
                         .latency = latency,
                         .watchedOnly = watchedOnly}) {
    main.SetClock([this] { return now; });
    main.FormCreate();
  }

  void Tick() {
    now += interval;
    form.Timer1.Fire();
  }

  // Every frame sent is logged, written or not: an empty log means nothing went out.
  void FirstTick() {
    Tick();
    ASSERT_TRUE(main.Cycle().FirstTickDone());
    ASSERT_EQ(form.Memo1.Count(), 0) << "first tick sent";
  }

  // The one frame the last tick wrote.
  SeenFrame NextFrame() {
    Bytes head = pty.Receive(3);
    if (head.size() < 3 || head[0] != kStx) {
      ADD_FAILURE() << "no frame from the panel";
      return {};
    }
    const std::size_t length =
        2 * static_cast<std::size_t>((head[1] & 0x0F) * 16 + (head[2] & 0x0F)) + 6;
    Bytes rest = pty.Receive(length - 3);
    head.insert(head.end(), rest.begin(), rest.end());
    EXPECT_EQ(head.size(), length);
    EXPECT_TRUE(pty.ReceiveAvailable().empty()) << "more than one frame in a tick";
    return {head};
  }

  SeenFrame TickFrame() {
    Tick();
    return NextFrame();
  }

  // Ticks n times, expecting an idle poll from each.
  void IdleTicks(int n) {
    for (int i = 0; i < n; ++i) {
      const SeenFrame frame = TickFrame();
      ASSERT_TRUE(frame.idle()) << "tick " << i << " sent command byte " << frame.command();
    }
  }

  void Reply(int address, int parameter, int value) {
    pty.Send(ReplyBytes(static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(parameter),
                        static_cast<std::uint16_t>(value)));
    ASSERT_TRUE(pty.WaitQueuedOnPort(16));
  }

  std::string Panel(int i) const { return form.StatusBar1.PanelText(i); }

  Cable pty;
  MemoryForm form;
  std::vector<std::string> messages;
  std::function<void()> onMessage;
  std::chrono::steady_clock::time_point now;  // the cycle's clock; it moves only with ticks
  std::chrono::microseconds interval = std::chrono::milliseconds(100);
  SerialPort port;
  MainForm main;
};

}  // namespace vfd::testing
