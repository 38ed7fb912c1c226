/*
 * Ties the main window's controls to the engine's operator wants in both directions. Bind copies
 * each control's state into the wants, then subscribes Show to wants changes and gives each
 * control a handler that writes its value back. Show touches a control only when it differs from
 * the wants, so a change does not bounce between them. The form also serves as the poll cycle's
 * display, putting counters, texts and frames into the status bar, labels and logs. The destructor
 * unsubscribes and clears every handler Bind set, since those handlers capture this form and its
 * wants.
 */
#include "ui/form/main_form.h"

#include "core/protocol/display_tables.h"
#include "core/protocol/hex_line.h"
#include "engine/panel/command_catalogue.h"
#include "engine/panel/conversions.h"
#include "ui/form/frame_log.h"

namespace vfd {

namespace {
constexpr int kPortPanel = 0;
constexpr int kDifferencePanel = 3;
constexpr int kReadCountPanel = 4;

// Shows the wants' index in the box; an index the box has no item for comes back as none, as
// the box shows it.
void ShowIndex(ComboBox& box, OperatorWants& wants, int (OperatorWants::*get)() const,
               void (OperatorWants::*set)(int)) {
  // Returning on equal keeps the set below from raising yet another change.
  if (box.ItemIndex() == (wants.*get)()) return;
  // The wants then take whatever index the box reports, so an index the list lacks is not kept as
  // if it were shown.
  box.SetItemIndex((wants.*get)());
  (wants.*set)(box.ItemIndex());
}
}  // namespace

MainForm::MainForm(const FormControls& controls, SerialPort& port, FormOptions options)
    : controls_(controls), engine_(port, std::move(options)) {
  // Status panel 0 shows the port name from the start; ShowPort replaces it later.
  controls_.StatusBar1.SetPanelText(kPortPanel, engine_.Cycle().Options().portName);
  engine_.Cycle().SetDisplay(*this);
  Bind();
}

MainForm::~MainForm() {
  // Unsubscribing comes first, so no Show reaches a form being torn down.
  engine_.Wants().Unlisten(listening_);
  for (CheckBox* box : controls_.checkBoxes) box->SetOnClick({});
  for (ComboBox* box :
       {&controls_.ComboBox1, &controls_.ComboBox2, &controls_.ComboBox3, &controls_.ComboBox4}) {
    box->SetOnIndexChange({});
  }
  controls_.ComboBox4.SetOnChange({});
  controls_.TrackBar1.SetOnChange({});
  controls_.Edit1.SetOnChange({});
  controls_.Timer1.SetOnTimer({});
  controls_.Timer1.SetOnIntervalChange({});
}

void MainForm::Bind() {
  OperatorWants& wants = engine_.Wants();
  const FormControls& c = controls_;
  // The wants start as the controls stand.
  for (int n = 1; n <= kCheckBoxCount; ++n) wants.SetCommand(n, c.CheckBoxN(n).Checked());
  wants.SetParameterIndex(c.ComboBox1.ItemIndex());
  wants.SetSetpointKind(c.ComboBox2.ItemIndex());
  wants.SetAddressIndex(c.ComboBox3.ItemIndex());
  wants.SetDriveTypeIndex(c.ComboBox4.ItemIndex());
  wants.SetSetpointPosition(c.TrackBar1.Position());
  wants.SetIntervalText(c.Edit1.Text());
  wants.SetInterval(c.Timer1.Interval());

  listening_ = wants.Listen([this](const WantsChange& change) { Show(change); });
  for (int n = 1; n <= kCheckBoxCount; ++n) {
    CheckBox& box = c.CheckBoxN(n);
    // The box is captured by reference and n by value, so each box's handler writes its own
    // command number.
    box.SetOnClick([&wants, &box, n] { wants.SetCommand(n, box.Checked()); });
  }
  c.ComboBox1.SetOnIndexChange([&] { wants.SetParameterIndex(c.ComboBox1.ItemIndex()); });
  c.ComboBox2.SetOnIndexChange([&] { wants.SetSetpointKind(c.ComboBox2.ItemIndex()); });
  c.ComboBox3.SetOnIndexChange([&] { wants.SetAddressIndex(c.ComboBox3.ItemIndex()); });
  c.ComboBox4.SetOnIndexChange([&] { wants.SetDriveTypeIndex(c.ComboBox4.ItemIndex()); });
  // ComboBox4 has two handlers: the index change updates the wants, and the change rebuilds the
  // parameter list for the new type.
  c.ComboBox4.SetOnChange([this] { ComboBox4Change(); });
  c.TrackBar1.SetOnChange([&] { wants.SetSetpointPosition(c.TrackBar1.Position()); });
  c.Edit1.SetOnChange([&] { wants.SetIntervalText(c.Edit1.Text()); });
  c.Timer1.SetOnTimer([this] { Timer1Timer(); });
  c.Timer1.SetOnIntervalChange([&] { wants.SetInterval(c.Timer1.Interval()); });
}

void MainForm::Show(const WantsChange& change) {
  OperatorWants& wants = engine_.Wants();
  const FormControls& c = controls_;
  switch (change.field) {
    case WantsChange::Field::kCommand: {
      CheckBox& box = c.CheckBoxN(change.box);
      // Comparing first avoids a SetChecked, and any click it might raise, when the box already
      // agrees.
      if (box.Checked() != wants.Command(change.box)) box.SetChecked(wants.Command(change.box));
      return;
    }
    case WantsChange::Field::kParameter:
      ShowIndex(c.ComboBox1, wants, &OperatorWants::ParameterIndex,
                &OperatorWants::SetParameterIndex);
      return;
    case WantsChange::Field::kSetpointKind:
      ShowIndex(c.ComboBox2, wants, &OperatorWants::SetpointKind, &OperatorWants::SetSetpointKind);
      return;
    case WantsChange::Field::kSetpointPosition:
      if (c.TrackBar1.Position() != wants.SetpointPosition()) {
        c.TrackBar1.SetPosition(wants.SetpointPosition());
      }
      return;
    case WantsChange::Field::kAddress:
      ShowIndex(c.ComboBox3, wants, &OperatorWants::AddressIndex, &OperatorWants::SetAddressIndex);
      return;
    case WantsChange::Field::kDriveType:
      ShowIndex(c.ComboBox4, wants, &OperatorWants::DriveTypeIndex,
                &OperatorWants::SetDriveTypeIndex);
      return;
    case WantsChange::Field::kTypedInterval:
      if (c.Edit1.Text() != wants.IntervalText()) c.Edit1.SetText(wants.IntervalText());
      return;
    case WantsChange::Field::kInterval:
      if (c.Timer1.Interval() != wants.Interval()) c.Timer1.SetInterval(wants.Interval());
      return;
  }
}

void MainForm::ShowAll() {
  using Field = WantsChange::Field;
  // Pushes every field to its control, whatever changed.
  for (int n = 1; n <= kCheckBoxCount; ++n) Show({Field::kCommand, n});
  for (Field field :
       {Field::kParameter, Field::kSetpointKind, Field::kSetpointPosition, Field::kAddress,
        Field::kDriveType, Field::kTypedInterval, Field::kInterval}) {
    Show({field});
  }
}

void MainForm::FormCreate() {
  ApplyDriveType();
}

void MainForm::FormDestroy() {
  engine_.Finish();
}

void MainForm::SelectDriveType(DriveType type) {
  // The index is the DriveType's value, so the box's item order has to follow the enum.
  engine_.Wants().SetDriveTypeIndex(static_cast<int>(type));
  ApplyDriveType();
}

void MainForm::ComboBox4Change() {
  ApplyDriveType();
}

void MainForm::ApplyDriveType() {
  ComboBox& selector = controls_.ComboBox1;
  // The list is emptied and refilled from the new type's parameter table.
  selector.ClearItems();
  const DriveType type = engine_.Wants().Type();
  for (const CommandEntry& entry : kCommandCatalogue) {
    // Boxes of NBE-only commands are hidden for an RZA drive and shown for any other.
    if (entry.nbeOnly) controls_.CheckBoxN(entry.box).SetVisible(type != DriveType::kRza);
  }
  for (const ParameterRecord& record : ParameterTable(type))
    selector.AddItem(std::string(record.name));
  // The engine applies the type only after the parameter list matches it.
  engine_.ApplyDriveType();
  // The list anew may have lost the selection the wants still hold.
  ShowAll();
}

void MainForm::ShowPort(std::string_view text) {
  controls_.StatusBar1.SetPanelText(kPortPanel, std::string(text));
}

void MainForm::ShowPortTip(std::string_view text) {
  controls_.StatusBar1.SetPanelToolTip(kPortPanel, std::string(text));
}

void MainForm::ShowCounters(const PollState& state) {
  StatusBar& bar = controls_.StatusBar1;
  bar.SetPanelText(1, "TX: " + IntToStr(state.tickCounter));
  bar.SetPanelText(2, "RX: " + IntToStr(state.replyCounter));
  // The difference as the signed 32-bit number it is while the counters stay in step.
  const auto difference = static_cast<std::int32_t>(state.tickCounter - state.replyCounter);
  bar.SetPanelText(kDifferencePanel, "TX-RX: " + IntToStr(difference));
}

void MainForm::ShowReadCount(std::size_t count) {
  // The count is cast to int32_t for IntToStr.
  controls_.StatusBar1.SetPanelText(kReadCountPanel,
                                    "J: " + IntToStr(static_cast<std::int32_t>(count)));
}

void MainForm::ShowLateNote(std::string_view text) {
  // The late note is the tooltip of the difference panel, next to the number it explains.
  controls_.StatusBar1.SetPanelToolTip(kDifferencePanel, std::string(text));
}

void MainForm::ShowSetpoint(std::string_view text) {
  controls_.Label1.SetCaption(std::string(text));
}

void MainForm::ShowReply(std::string_view text) {
  controls_.Label2.SetCaption(std::string(text));
}

void MainForm::GreyReply(bool greyed) {
  // The reply label is greyed, for instance when its text is stale, without changing that text.
  controls_.Label2.SetGreyed(greyed);
}

void MainForm::LogSent(std::span<const std::uint8_t> frame) {
  // Frames are logged as hex lines, and an identical frame in a row is logged only once.
  AddLogLine(controls_.Memo1, HexLine(frame));
}

void MainForm::LogReceived(std::span<const std::uint8_t> frame) {
  AddLogLine(controls_.Memo2, HexLine(frame));
}

void MainForm::LogReceivedNote(std::string_view line) {
  // Notes go to the received log under the same no-repeat rule as frames.
  AddLogLine(controls_.Memo2, std::string(line));
}

}  // namespace vfd
