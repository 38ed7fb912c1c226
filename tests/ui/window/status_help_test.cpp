// The status bar explains its figures, and the grey reply label says since when the drive
// is silent.

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <chrono>

#include "engine/panel/status_help.h"
#include "form_fixture.h"
#include "services/core_loop/qt_text.h"
#include "ui/widgets/qt_controls.h"
#include "util/frames.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

TEST(StatusHelp, EachPanelSaysWhatItCountsBeforeItsNoteAndWholeText) {
  testing::TestForm form;
  ASSERT_EQ(form->statusPanels.size(), kStatusPanelHelp.size());
  for (std::size_t i = 0; i < kStatusPanelHelp.size(); ++i) {
    EXPECT_TRUE(form->statusPanels[i]->toolTip().startsWith(QtText(kStatusPanelHelp[i]))) << i;
  }
  EXPECT_TRUE(form->statusPanels[3]->toolTip().contains("Rendben: állandóan 2"));

  // The late answers' note, set by the poll cycle, goes below the help; a shortened text last.
  QLabel port("COM1");
  QLabel difference("TX-RX: 0");
  port.resize(50, 19);
  QtStatusBar bar({&port, &difference});
  bar.SetPanelHelp(1, "help");
  bar.SetPanelToolTip(1, "Késői válasz: 3");
  EXPECT_EQ(difference.toolTip(), "help\nKésői válasz: 3");
  bar.SetPanelHelp(0, "port help");
  bar.SetPanelText(0, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K2Q4P-if00-port0");
  EXPECT_EQ(port.toolTip(),
            "port help\n/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K2Q4P-if00-port0");
}

// Ticked by the test over a pseudo-terminal, 100 ms apart on the cycle's clock.
TEST(StatusHelp, SilentReplyLabelSaysSinceWhen) {
  testing::PtyPair pty;
  testing::TestForm form(pty.path(), ",");
  std::int64_t now = 0;
  form->Logic().SetClock(
      [&now] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now)); });
  const auto tick = [&] {
    form->Logic().Timer1Timer();
    pty.ReceiveAvailable();
    now += 100;
  };
  tick();  // opens the port
  for (int i = 0; i < 12; ++i) tick();
  EXPECT_EQ(form->Label2->toolTip(), QtText(kSilentNoReplyText)) << "silent from the start";

  pty.Send(testing::ReplyBytes(1, 2, 500));
  ASSERT_TRUE(pty.WaitQueuedOnSlave(16));
  tick();
  EXPECT_EQ(form->Label2->toolTip(), "") << "it answers again";

  for (int i = 0; i < 12; ++i) tick();
  const QRegularExpression since(QRegularExpression::escape(QtText(kSilentSinceText)) +
                                 R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)");
  EXPECT_TRUE(since.match(form->Label2->toolTip()).hasMatch())
      << form->Label2->toolTip().toStdString();
}

}  // namespace
}  // namespace vfd
