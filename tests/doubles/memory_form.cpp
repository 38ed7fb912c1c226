/*
 * Builds the headless main window with the form description's starting values: item lists, the
 * drive type and the interval box state. It then hands out its controls as one FormControls
 * bundle.
 */
#include "doubles/memory_form.h"

#include <string>

#include "engine/panel/conversions.h"
#include "engine/panel/form_description.h"

namespace vfd {

MemoryForm::MemoryForm()
    : Timer1(kDefaultInterval),
      StatusBar1({kStatusPanels.begin(), kStatusPanels.end()}),
      TrackBar1(0, kTrackBarMax),
      ComboBox1(std::string(kComboBox1Text)),
      ComboBox2(std::string(kComboBox2Text)),
      ComboBox3(std::string(kComboBox3Text)),
      Label1(std::string(kValueLabelCaption)),
      Label2(std::string(kValueLabelCaption)),
      Memo1(kMemoMaxLines),
      Memo2(kMemoMaxLines),
      Edit1(std::string(kIntervalText)) {
  for (auto item : kAnalogKindItems) ComboBox2.AddItem(std::string(item));
  // Drive addresses are listed as their numbers in text, from "1" to kDriveAddressCount.
  for (int i = 1; i <= kDriveAddressCount; ++i) ComboBox3.AddItem(IntToStr(i));
  for (auto item : kDriveTypeItems) ComboBox4.AddItem(std::string(item));
  ComboBox4.SetItemIndex(kDefaultDriveType);
  // CheckBoxN counts from 1, so kIntervalApplyBox is the box's number, not its index in the array.
  CheckBoxN(kIntervalApplyBox).SetChecked(kIntervalAppliedAtStart);
}

FormControls MemoryForm::Controls() {
  std::array<CheckBox*, kCheckBoxCount> boxes{};
  // The bundle holds pointers into this form, so the form must outlive it. The form can't be
  // copied, which keeps those pointers on their controls.
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = &checkBoxes[i];
  return FormControls{Timer1, StatusBar1, TrackBar1, ComboBox1, ComboBox2, ComboBox3, ComboBox4,
                      Label1, Label2,     Memo1,     Memo2,     Edit1,     boxes};
}

}  // namespace vfd
