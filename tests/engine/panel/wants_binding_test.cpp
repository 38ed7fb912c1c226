// The window's controls and the engine's wants are one state: whatever changes one, the other
// shows at once, and a value the control cannot show comes back as what it shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "doubles/memory_form.h"
#include "ui/form/main_form.h"

namespace vfd {
namespace {

// A MainForm over the in-memory controls; FormCreate runs in the constructor, so every test starts
// with controls and wants already bound.
class WantsBinding : public ::testing::Test {
 protected:
  WantsBinding() { main.FormCreate(); }
  OperatorWants& Wants() { return main.Engine().Wants(); }

  MemoryForm form;
  SerialPort port;
  // Declared after form and port because members are built in declaration order, and this
  // initialiser uses both.
  MainForm main{form.Controls(), port, {}};
};

// One bound value: how to change it from each side, and how to read it from each side for
// comparison.
struct BindingRow {
  const char* what;
  std::function<void(MemoryForm&)> onControl;
  std::function<void(OperatorWants&)> onWants;
  // The same value read off the control and off the wants.
  std::function<int(MemoryForm&)> control;
  std::function<int(const OperatorWants&)> wants;
};

TEST_F(WantsBinding, EachFieldFollowsItsControlAndEachControlItsField) {
  const BindingRow rows[] = {
      {"a command box", [](MemoryForm& f) { f.CheckBoxN(12).UserClick(); },
       [](OperatorWants& w) { w.SetCommand(12, false); },
       [](MemoryForm& f) { return int{f.CheckBoxN(12).Checked()}; },
       [](const OperatorWants& w) { return int{w.Command(12)}; }},
      {"the parameter", [](MemoryForm& f) { f.ComboBox1.UserSelect(7); },
       [](OperatorWants& w) { w.SetParameterIndex(3); },
       [](MemoryForm& f) { return f.ComboBox1.ItemIndex(); },
       [](const OperatorWants& w) { return w.ParameterIndex(); }},
      {"the setpoint kind", [](MemoryForm& f) { f.ComboBox2.UserSelect(1); },
       [](OperatorWants& w) { w.SetSetpointKind(2); },
       [](MemoryForm& f) { return f.ComboBox2.ItemIndex(); },
       [](const OperatorWants& w) { return w.SetpointKind(); }},
      {"the slider", [](MemoryForm& f) { f.TrackBar1.SetPosition(4321); },
       [](OperatorWants& w) { w.SetSetpointPosition(99999); },
       [](MemoryForm& f) { return f.TrackBar1.Position(); },
       [](const OperatorWants& w) { return w.SetpointPosition(); }},
      {"the address", [](MemoryForm& f) { f.ComboBox3.UserType("5"); },
       [](OperatorWants& w) { w.SetAddressIndex(9); },
       [](MemoryForm& f) { return f.ComboBox3.ItemIndex(); },
       [](const OperatorWants& w) { return w.AddressIndex(); }},
      {"the interval in force", [](MemoryForm& f) { f.Timer1.SetInterval(250); },
       [](OperatorWants& w) { w.SetInterval(40); },
       [](MemoryForm& f) { return f.Timer1.Interval(); },
       [](const OperatorWants& w) { return w.Interval(); }},
  };
  // Each change must move the value away from where it was; a change to an equal value would pass
  // the equality checks even with the binding broken. The box row clicks box 12 on, then sets it
  // back off through the wants.
  for (const BindingRow& row : rows) {
    SCOPED_TRACE(row.what);
    // Taken before the control changes, so the NE below proves the control's change reached the
    // wants.
    const int before = row.wants(Wants());
    row.onControl(form);
    EXPECT_NE(row.wants(Wants()), before) << "the control's change did not reach the wants";
    EXPECT_EQ(row.wants(Wants()), row.control(form));
    const int shown = row.control(form);
    row.onWants(Wants());
    EXPECT_NE(row.control(form), shown) << "the wants' change did not show";
    EXPECT_EQ(row.control(form), row.wants(Wants()));
  }
  // The slider row's 99999 is more than the slider can show: both sides end at kTrackBarMax, not
  // 99999.
  EXPECT_EQ(Wants().SetpointPosition(), kTrackBarMax) << "clamped as the slider is";
}

// ItemCount is one past the last item, so no item has it; both sides fall back to -1, and
// Parameter() asks 255.
TEST_F(WantsBinding, AnIndexTheListLacksComesBackAsNone) {
  Wants().SetParameterIndex(form.ComboBox1.ItemCount());
  EXPECT_EQ(form.ComboBox1.ItemIndex(), -1);
  EXPECT_EQ(Wants().ParameterIndex(), -1);
  EXPECT_EQ(Wants().Parameter(), 255) << "asked as nothing selected always was";
}

// Text that is no number is replaced with 50 in the wants and the edit alike. Ticking the apply
// box through the wants then puts 50 on Timer1.
TEST_F(WantsBinding, TheTypedIntervalIsCorrectedInBoth) {
  form.Edit1.UserType("abc");
  EXPECT_EQ(Wants().IntervalText(), "50");
  EXPECT_EQ(form.Edit1.Text(), "50");
  EXPECT_FALSE(form.CheckBoxN(kIntervalApplyBox).Checked());
  Wants().SetCommand(kIntervalApplyBox, true);
  EXPECT_EQ(form.Timer1.Interval(), 50) << "applied through the wants, in force on the timer";
}

// The second logic is built over `second`'s controls and then destroyed. Clicks, a selection, a
// slider move and a timer firing must then act on the plain controls only, not on the destroyed
// logic.
TEST_F(WantsBinding, ALogicGoneLeavesTheControlsUnbound) {
  std::optional<MainForm> other;
  MemoryForm second;
  other.emplace(second.Controls(), port, FormOptions{});
  other.reset();
  second.CheckBoxN(1).UserClick();
  second.ComboBox3.UserSelect(2);
  second.TrackBar1.SetPosition(10);
  second.Timer1.SetInterval(20);
  second.Timer1.Fire();
  EXPECT_TRUE(second.CheckBoxN(1).Checked()) << "nothing called into the logic gone";
}

}  // namespace
}  // namespace vfd
