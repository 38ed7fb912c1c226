#include "engine/panel/main_form.h"

#include "core/protocol/display_tables.h"
#include "engine/panel/command_catalogue.h"
#include "engine/panel/conversions.h"

namespace vfd {

MainForm::MainForm(const FormControls& controls, SerialPort& port, FormOptions options)
    : controls_(controls), cycle_(controls_, port, std::move(options)) {
  controls_.StatusBar1.SetPanelText(0, cycle_.Options().portName);
  controls_.ComboBox4.SetOnChange([this] { ComboBox4Change(); });
  controls_.Edit1.SetOnChange([this] { Edit1Change(); });
  controls_.CheckBoxN(kIntervalApplyBox).SetOnClick([this] { CheckBox35Click(); });
  controls_.Timer1.SetOnTimer([this] { Timer1Timer(); });
}

MainForm::~MainForm() {
  controls_.ComboBox4.SetOnChange({});
  controls_.Edit1.SetOnChange({});
  controls_.CheckBoxN(kIntervalApplyBox).SetOnClick({});
  controls_.Timer1.SetOnTimer({});
}

void MainForm::FormCreate() {
  ApplyDriveType();
}

void MainForm::FormDestroy() {
  cycle_.Link().Purge();
}

void MainForm::SelectDriveType(DriveType type) {
  // The selector's items are in DriveType's order.
  controls_.ComboBox4.SetItemIndex(static_cast<int>(type));
  ApplyDriveType();
}

void MainForm::ComboBox4Change() {
  ApplyDriveType();
}

void MainForm::ApplyDriveType() {
  ComboBox& selector = controls_.ComboBox1;
  selector.ClearItems();
  const DriveType type = DriveTypeOfIndex(controls_.ComboBox4.ItemIndex());
  const bool rza = type == DriveType::kRza;
  for (const CommandEntry& entry : kCommandCatalogue) {
    if (entry.nbeOnly) controls_.CheckBoxN(entry.box).SetVisible(!rza);
  }
  for (const ParameterRecord& record : ParameterTable(type))
    selector.AddItem(std::string(record.name));
  // Typed text that names no type (index -1) leaves NBE/NBK/NBT in force: its list, its
  // boxes, its parameter table, and so its numbering too.
  cycle_.State().rzaNumbering = rza ? 1 : 0;
  selector.SetItemIndex(kFrequencyItem);
}

void MainForm::Edit1Change() {
  controls_.CheckBoxN(kIntervalApplyBox).SetChecked(false);
  const std::string text = controls_.Edit1.Text();
  std::int32_t n = StrToIntDef(text, 50);
  if (n == 0) n = 1;
  // A different reading with another default means the text is invalid or reads as 0.
  if (StrToIntDef(text, 70) != n) controls_.Edit1.SetText(IntToStr(n));
}

void MainForm::CheckBox35Click() {
  CheckBox& apply = controls_.CheckBoxN(kIntervalApplyBox);
  if (!apply.Checked()) return;
  const std::int32_t interval = StrToIntDef(controls_.Edit1.Text(), controls_.Timer1.Interval());
  if (interval < 1) {
    // No timer can tick at that rate: refuse it visibly and keep the interval in force.
    apply.SetChecked(false);
    return;
  }
  controls_.Timer1.SetInterval(interval);
}

void MainForm::Timer1Timer() {
  // A tick that only waited did nothing the stop follows.
  if (cycle_.Tick()) stop_.AfterTick();
}

}  // namespace vfd
