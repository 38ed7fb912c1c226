// The port chosen in the window: the port panel's menu lists the machine's ports and
// "Egyéb…"; the polling moves to the port chosen between two ticks, and the choice is
// remembered for the next start.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "services/core_loop/qt_text.h"
#include "ui/window/port_menu.h"
#include "ui/window/remembered_port.h"
#include "util/own_settings.h"
#include "util/pty_pair.h"
#include "when_shown.h"

namespace vfd {
namespace {

TEST(PortMenuText, NamesTheDeviceTheAdapterAndItsStableName) {
  const PortInfo adapter{"/dev/ttyUSB0", "/dev/serial/by-id/usb-Maker_RS485-if00-port0", "Maker",
                         "RS485", "A1"};
  // The device path comes first, then the third and fourth fields joined by a space after a dash,
  // then the stable name in parentheses; the fifth field does not appear.
  EXPECT_EQ(PortMenuText(adapter),
            "/dev/ttyUSB0 – Maker RS485 (/dev/serial/by-id/usb-Maker_RS485-if00-port0)");
  EXPECT_EQ(PortMenuName(adapter), adapter.stableName);
  const PortInfo builtIn{"/dev/ttyS4", "", "", "", ""};
  // When every field but the device path is empty, both the text and the name handed over fall
  // back to the device path alone.
  EXPECT_EQ(PortMenuText(builtIn), "/dev/ttyS4");
  EXPECT_EQ(PortMenuName(builtIn), "/dev/ttyS4");
}

TEST(PortMenu, ListsThePortsThenOtherAndHandsOverTheNameChosen) {
  testing::TestApplication();
  QLabel panel;
  std::vector<std::string> chosen;
  // The port list comes from the third argument, so the menu shows the given ports, not the ones
  // on the test machine.
  PortMenu menu(
      panel, [&](std::string name) { chosen.push_back(std::move(name)); },
      [] {
        return std::vector<PortInfo>{{"/dev/ttyUSB0", "/dev/serial/by-id/usb-A", "", "", ""},
                                     {"/dev/ttyS4", "", "", "", ""}};
      });
  const std::unique_ptr<QMenu> built = menu.Build();
  QStringList texts;
  std::vector<QAction*> lines;
  for (QAction* action : built->actions()) {
    if (action->isSeparator()) continue;
    texts.push_back(action->text());
    lines.push_back(action);
  }
  // The first port has no third or fourth field, so no dash part appears; the ports keep their
  // given order, followed by the network entry and the other entry.
  EXPECT_EQ(texts, (QStringList{"/dev/ttyUSB0 (/dev/serial/by-id/usb-A)", "/dev/ttyS4",
                                QtText(kNetworkPortText), QtText(kOtherPortText)}));
  lines[0]->trigger();
  lines[1]->trigger();
  // Each entry hands over PortMenuName: the stable name where one exists, otherwise the device
  // path.
  EXPECT_EQ(chosen, (std::vector<std::string>{"/dev/serial/by-id/usb-A", "/dev/ttyS4"}));
}

// "Hálózati port…" asks for an address, again while what was typed is none, and hands over
// the first that is one.
TEST(PortMenu, NetworkPortAsksUntilTheAddressIsOne) {
  testing::TestApplication();
  QLabel panel;
  std::vector<std::string> chosen;
  PortMenu menu(
      panel, [&](std::string name) { chosen.push_back(std::move(name)); },
      [] { return std::vector<PortInfo>{}; });
  // Each predicate matches only an input dialog whose label contains its part, so the inner hook
  // waits for the retry dialog and does not catch the first one while it is still open.
  const auto question = [](std::string_view part) {
    return [part]() -> QWidget* {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      return dialog != nullptr && dialog->labelText().contains(QtText(part)) ? dialog : nullptr;
    };
  };
  // The retry hook is registered inside the first callback, before accept(), because the retry
  // dialog opens only after the first dialog has been accepted and its text refused.
  testing::WhenShown(question("rfc2217://GÉP:PORT"), [&](QWidget& first) {
    auto& dialog = static_cast<QInputDialog&>(first);
    EXPECT_EQ(dialog.textValue(), "tcp://");
    dialog.setTextValue("tcp://cabinet3");
    testing::WhenShown(question("Ez nem hálózati port címe: tcp://cabinet3"), [](QWidget& again) {
      auto& retry = static_cast<QInputDialog&>(again);
      EXPECT_EQ(retry.textValue(), "tcp://cabinet3");
      // The spaces around the address are trimmed before it is handed over, as the result below
      // shows.
      retry.setTextValue(" rfc2217://cabinet3:2217 ");
      retry.accept();
    });
    dialog.accept();
  });
  const std::unique_ptr<QMenu> built = menu.Build();
  for (QAction* action : built->actions()) {
    // The network entry is found by its text, so its position in the menu does not matter.
    if (action->text() == QtText(kNetworkPortText)) action->trigger();
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"rfc2217://cabinet3:2217"}));
}

TEST(PortChoice, AnotherPortTakesThePollingAndIsRemembered) {
  testing::OwnSettings settings;
  testing::PtyPair first;
  testing::PtyPair second;
  testing::TestForm form(first.path(), ",");
  // A 20 ms interval lets the real timer run three ticks quickly, and the 15 s limit covers slow
  // machines.
  form->Timer1->setInterval(20);
  form->Timer1->start();
  const auto ticks = [&] { return form->Logic().State().tickCounter; };
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks() >= 3; }, 15000));
  // Frames must already reach the first port, so a silent second port later could not come from
  // polling that never started.
  ASSERT_FALSE(first.ReceiveAvailable().empty());

  // "Egyéb…" and a path typed into its question.
  testing::WhenShown([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()); },
                     [&](QWidget& widget) {
                       auto& dialog = static_cast<QInputDialog&>(widget);
                       dialog.setTextValue(QtText(second.path()));
                       dialog.accept();
                     });
  // The other entry is the last action; its question is answered by the hook above with the second
  // terminal's path.
  const std::unique_ptr<QMenu> menu = form->PortChooser->Build();
  menu->actions().back()->trigger();
  // The choice is stored as soon as it is made, before any tick.
  EXPECT_EQ(RememberedPort(), second.path());

  // The tick that moves the polling may still send its frame on the first port; none after.
  const std::uint32_t chosenAt = ticks();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks() >= chosenAt + 2; }, 15000));
  // Draining here discards the frame the switching tick may still have sent on the first port.
  first.ReceiveAvailable();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks() >= chosenAt + 5; }, 15000));
  // Three more ticks leave the first port empty while the second receives, so the polling has
  // moved for good.
  EXPECT_TRUE(first.ReceiveAvailable().empty());
  EXPECT_FALSE(second.ReceiveAvailable().empty());
  EXPECT_TRUE(form->statusPanels.front()->toolTip().contains(QtText("Port: " + second.path())));
  // Moving to the new port leaves no message for the operator.
  EXPECT_TRUE(form.messages.empty());
}

}  // namespace
}  // namespace vfd
