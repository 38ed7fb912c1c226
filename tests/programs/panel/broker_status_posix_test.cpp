// The broker's state in the window: a small field at the right of the status bar that says
// when the broker is not reached and when it is again, with the story in its tool tip, and
// the same in the run record.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "programs/panel/broker_field.h"
#include "services/mqtt/broker_texts.h"
#include "services/record/run_record.h"
#include "ui/window/qt_test_app.h"
#include "ui/window/tform1.h"
#include "util/local_port.h"
#include "util/message_broker.h"
#include "util/pty_pair.h"

namespace vfd {
namespace {

std::string Utf8(const QString& text) {
  return text.toStdString();
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(BrokerStatus, TheStatusBarSaysWhenTheBrokerIsLostAndReachedAgain) {
  testing::MessageBroker broker;
  if (!broker.Missing().empty()) GTEST_SKIP() << broker.Missing();
  broker.Stop();
  char name[] = "/tmp/broker_status_XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string recordPath = name;
  auto record = RunRecord::Create(recordPath);
  ASSERT_TRUE(record) << record.Reason();

  testing::TestApplication();
  testing::PtyPair pty;
  TForm1 form(FormOptions{pty.path(), ","}, [](const OpenFailure&) {});
  form.show();
  MqttPublisher publisher({.url = *ParseBrokerUrl(broker.Url("status")), .caFile = {}});
  form.Logic().AddTickObserver([&](const TickReport& r) { (*record)->Write(r); });
  TieBroker(std::bind_front(&MainForm::AddTickObserver, &form.Logic()), publisher, record->get(),
            BrokerStatusField(*form.statusPanels.back()));
  const auto* field = form.statusPanels.back()->findChild<QLabel*>("BrokerStatus");
  ASSERT_NE(field, nullptr);
  const QRect room = form.statusPanels.back()->contentsRect();
  EXPECT_TRUE(room.contains(field->geometry())) << "inside the last panel";

  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return field->toolTip().contains(QString::fromUtf8("nem érhető el")); }, 15000))
      << Utf8(field->toolTip());
  EXPECT_EQ(Utf8(field->text()), kBrokerLostWord);
  EXPECT_TRUE(field->isVisible());
  EXPECT_NE(Utf8(field->toolTip()).find(broker.Url("status")), std::string::npos)
      << Utf8(field->toolTip());

  ASSERT_TRUE(broker.Start());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return field->toolTip().contains(QString::fromUtf8("elérhető:")); }, 15000))
      << Utf8(field->toolTip());
  EXPECT_EQ(Utf8(field->text()), kBrokerReachedWord);
  QTest::qWait(300);  // a tick more: the record's note goes with the next tick's lines
  (*record)->Close();
  const std::string text = FileText(recordPath);
  EXPECT_NE(text.find("MQTT: a bróker nem érhető el"), std::string::npos);
  EXPECT_NE(text.find("MQTT: a bróker elérhető"), std::string::npos);
  std::remove(recordPath.c_str());
}

// A broker that never answers, and nothing listening under TLS, are named in the field as
// soon as the journal names them: within 2 s (5 s of slack for a loaded machine).
TEST(BrokerStatus, TheStatusBarNamesABrokerThatDoesNotAnswerAtOnce) {
  testing::TestApplication();
  testing::PtyPair pty;
  testing::LoopbackListener silent(8);
  const struct {
    std::string url;
    std::string_view reason;
  } cases[] = {
      {"mqtts://127.0.0.1:" + std::to_string(testing::FreePort()) + "/status",
       kBrokerNotConnectedText},
      {"mqtt://127.0.0.1:" + std::to_string(silent.Port()) + "/status", kBrokerSilentText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    TForm1 form(FormOptions{pty.path(), ","}, [](const OpenFailure&) {});
    form.show();
    MqttPublisher publisher({.url = *ParseBrokerUrl(c.url), .caFile = {}});
    TieBroker(std::bind_front(&MainForm::AddTickObserver, &form.Logic()), publisher, nullptr,
              BrokerStatusField(*form.statusPanels.back()));
    const auto* field = form.statusPanels.back()->findChild<QLabel*>("BrokerStatus");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return field->toolTip().contains(QString::fromUtf8(c.reason.data(), c.reason.size()));
        },
        5000))
        << Utf8(field->toolTip());
    EXPECT_EQ(Utf8(field->text()), kBrokerLostWord);
    EXPECT_EQ(field->palette().color(QPalette::WindowText), QColor(Qt::red));
  }
}

}  // namespace
}  // namespace vfd
