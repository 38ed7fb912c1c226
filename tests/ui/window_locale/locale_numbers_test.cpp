// The running window under the user's locale, as the program starts it: the toolkit makes
// the locale the process's own, and the value labels must show the locale's separator with
// every digit in place. CTest runs this program once under an installed Hungarian locale
// and once under a locale with a point; VFD_TEST_SEPARATOR names the separator expected.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <clocale>
#include <cstdlib>
#include <string>

#include "programs/common/locale_separator.h"
#include "programs/sim/reply_frame.h"
#include "ui/window/form_fixture.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

std::string Expected(std::string text) {
  const char* separator = std::getenv("VFD_TEST_SEPARATOR");
  for (char& c : text) {
    if (c == ',' && separator != nullptr) c = *separator;
  }
  return text;
}

TEST(LocaleNumbers, ValueLabelsShowTheLocaleSeparatorAndEveryDigit) {
  ASSERT_NE(std::getenv("VFD_TEST_SEPARATOR"), nullptr) << "run through CTest";
  testing::TestApplication();
  // The toolkit has made the environment's locale the C library's: its own separator is
  // the one expected, so a number that went through the C library would show it too.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), Expected(","));

  testing::PtyPair pty;
  testing::TestForm form(pty.path(), LocaleDecimalSeparator());
  form->Logic().Timer1Timer();  // opens the port
  ASSERT_TRUE(form.messages.empty());

  struct Row {
    std::uint16_t raw;
    const char* label;
  } rows[] = {{500, "50,0Hz"}, {1234, "123,0Hz"}, {10000, "1,00E+003Hz"}};
  for (const Row& row : rows) {
    const sim::ReplyFrame reply = sim::BuildReply(1, 2, row.raw);
    pty.Send({reply.begin(), reply.end()});
    ASSERT_TRUE(pty.WaitQueuedOnSlave(static_cast<int>(reply.size())));
    form->Logic().Timer1Timer();
    EXPECT_EQ(form->Label2->text().toStdString(), Expected(row.label)) << row.raw;
    pty.ReceiveAvailable();
  }

  form->TrackBar1->setValue(form->TrackBar1->maximum());
  form->Logic().Timer1Timer();
  EXPECT_EQ(form->Label1->text().toStdString(), Expected("100,0Hz"));
}

}  // namespace
}  // namespace vfd
