// The window's handlers on headless controls: drive type switch and poll interval.
#include "ui/form/main_form.h"

#include <gtest/gtest.h>

#include "doubles/memory_form.h"
#include "engine/panel/conversions.h"

namespace vfd {
namespace {

// Members are built in declaration order, so form and port exist before main is constructed from
// them. The port is never opened and FormOptions stays default. FormCreate runs in the constructor
// body, so every test starts from the form as set up at creation.
class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() { main.FormCreate(); }
  MemoryForm form;
  SerialPort port;
  MainForm main{form.Controls(), port, {}};
};

// The NBE/NBK/NBT layout is in force at start: 28 parameter items, index 2 selected, boxes 18 and
// 26 shown, interval box 35 checked, and Timer1 at the 100 shown in Edit1.
TEST_F(MainFormTest, StartsWithTheNbeTypeAndFrequencySelected) {
  EXPECT_EQ(form.StatusBar1.PanelText(0), "COM1");
  EXPECT_EQ(form.ComboBox1.ItemCount(), 28);
  EXPECT_EQ(form.ComboBox1.ItemIndex(), 2);
  EXPECT_EQ(form.ComboBox1.Text(), "frekvencia");
  EXPECT_TRUE(form.CheckBoxN(18).Visible());
  EXPECT_TRUE(form.CheckBoxN(26).Visible());
  EXPECT_EQ(main.State().rzaNumbering, 0);
  EXPECT_EQ(form.Edit1.Text(), "100");
  EXPECT_TRUE(form.CheckBoxN(35).Checked());
  EXPECT_EQ(form.Timer1.Interval(), 100);
}

// Index 0 of ComboBox4 is RZA. Choosing it rebuilds ComboBox1 with 25 items and resets its index
// to 2 even though 14 was chosen. It hides boxes 18 and 26 without unchecking them, shows box 36
// and sets rzaNumbering to 1. Index 1 restores the 28-item list and numbering 0.
TEST_F(MainFormTest, DriveTypeSwitch) {
  form.ComboBox1.UserSelect(14);
  form.CheckBoxN(18).UserClick();
  form.ComboBox4.UserSelect(0);
  EXPECT_EQ(form.ComboBox1.ItemCount(), 25);
  EXPECT_EQ(form.ComboBox1.Item(13), "fordulatszám");
  EXPECT_EQ(form.ComboBox1.ItemIndex(), 2) << "the earlier choice is not kept";
  EXPECT_FALSE(form.CheckBoxN(18).Visible());
  EXPECT_FALSE(form.CheckBoxN(26).Visible());
  EXPECT_TRUE(form.CheckBoxN(18).Checked()) << "hiding keeps the checked state";
  EXPECT_TRUE(form.CheckBoxN(36).Visible());
  EXPECT_EQ(main.State().rzaNumbering, 1);

  form.ComboBox4.UserSelect(1);
  EXPECT_EQ(form.ComboBox1.ItemCount(), 28);
  EXPECT_EQ(form.ComboBox1.Item(13), "ciklus számláló");
  EXPECT_EQ(form.ComboBox1.ItemIndex(), 2);
  EXPECT_TRUE(form.CheckBoxN(18).Visible());
  EXPECT_EQ(main.State().rzaNumbering, 0);
}

// A simulated RZA drive: the selector shows it and the panel is switched to it, as by the user.
TEST_F(MainFormTest, SelectingATypeShowsItAndSwitches) {
  // SelectDriveType goes through the same path as a user choice, so the selector index and text,
  // the item list and the numbering all change together.
  main.SelectDriveType(DriveType::kRza);
  EXPECT_EQ(form.ComboBox4.ItemIndex(), 0);
  EXPECT_EQ(form.ComboBox4.Text(), "RZA");
  EXPECT_EQ(form.ComboBox1.ItemCount(), 25);
  EXPECT_FALSE(form.CheckBoxN(26).Visible());
  EXPECT_EQ(main.State().rzaNumbering, 1);
  main.SelectDriveType(DriveType::kNbe);
  EXPECT_EQ(form.ComboBox4.Text(), "NBE/NBK/NBT");
  EXPECT_EQ(form.ComboBox1.ItemCount(), 28);
  EXPECT_EQ(main.State().rzaNumbering, 0);
}

// Typed text leaves the index at -1 even for "NBE", which is not the whole item text. With no
// index selected, the NBE layout and numbering 0 apply.
TEST_F(MainFormTest, TypedDriveTypeThatNamesNoTypeKeepsNbeInForceThroughout) {
  form.ComboBox4.UserSelect(0);
  form.ComboBox4.UserType("NBE");
  EXPECT_EQ(form.ComboBox4.ItemIndex(), -1);
  EXPECT_EQ(form.ComboBox1.ItemCount(), 28);
  EXPECT_TRUE(form.CheckBoxN(26).Visible());
  EXPECT_EQ(main.State().rzaNumbering, 0);
}

struct IntervalRow {
  const char* typed;
  const char* shown;
};

// Text that does not parse as a whole int falls back to "50": empty, letters, trailing junk,
// overflow and a leading space. A value of 0, including "-0", becomes "1". Anything else parseable
// stays as typed, even "-20", which is refused only when applied. Each edit unchecks box 35 and
// leaves Timer1 alone.
TEST_F(MainFormTest, IntervalTextRules) {
  const IntervalRow rows[] = {{"", "50"},    {"0", "1"},     {"abc", "50"},
                              {"12a", "50"}, {"250", "250"}, {"0050", "0050"},
                              {"-0", "1"},   {"+7", "+7"},   {"99999999999", "50"},
                              {" 5", "50"},  {"-20", "-20"}};
  for (const auto& row : rows) {
    // Timer1 therefore holds the previous row's shown text, so inForce tracks the preceding row.
    form.CheckBoxN(35).SetChecked(true);  // applies the text before this edit
    const int inForce = form.Timer1.Interval();
    form.Edit1.UserType(row.typed);
    EXPECT_EQ(form.Edit1.Text(), row.shown) << '"' << row.typed << '"';
    EXPECT_FALSE(form.CheckBoxN(35).Checked()) << row.typed;
    EXPECT_EQ(form.Timer1.Interval(), inForce) << "applied without Érvényes: " << row.typed;
  }
}

// The text is applied only on the click that checks box 35. Checking again re-applies the same
// 250.
TEST_F(MainFormTest, ApplyingTheInterval) {
  form.Edit1.UserType("250");
  EXPECT_EQ(form.Timer1.Interval(), 100);
  form.CheckBoxN(35).UserClick();
  EXPECT_EQ(form.Timer1.Interval(), 250);
  form.CheckBoxN(35).UserClick();
  EXPECT_EQ(form.Timer1.Interval(), 250) << "unchecking changes nothing";
  form.CheckBoxN(35).UserClick();
  EXPECT_EQ(form.Timer1.Interval(), 250);
}

// "-5" stays in Edit1 as typed, but applying it fails: box 35 falls back to unchecked and Timer1
// keeps 100.
TEST_F(MainFormTest, AnIntervalBelowOneIsRefusedAndTheOldOneStays) {
  form.Edit1.UserType("-5");
  form.CheckBoxN(35).UserClick();
  EXPECT_FALSE(form.CheckBoxN(35).Checked());
  EXPECT_EQ(form.Timer1.Interval(), 100);
}

TEST_F(MainFormTest, DestroyBeforeTheFirstTickDoesNothingVisible) {
  main.FormDestroy();  // port never opened: nothing to purge, no message
  EXPECT_FALSE(port.IsOpen());
}

// The full int32 range converts. Overflow past 2147483647, a lone or doubled sign and trailing
// whitespace all yield the default.
TEST(Conversions, StrToIntDef) {
  EXPECT_EQ(StrToIntDef("2147483647", 0), 2147483647);
  EXPECT_EQ(StrToIntDef("-2147483648", 0), INT32_MIN);
  EXPECT_EQ(StrToIntDef("2147483648", 9), 9);
  EXPECT_EQ(StrToIntDef("-", 9), 9);
  EXPECT_EQ(StrToIntDef("+", 9), 9);
  EXPECT_EQ(StrToIntDef("--1", 9), 9);
  EXPECT_EQ(StrToIntDef("1 ", 9), 9);
}

}  // namespace
}  // namespace vfd
