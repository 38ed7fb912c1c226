#pragma once
// The controls of the main window that the panel logic reads and writes.

#include <array>

#include "engine/panel/form_description.h"
#include "ui/widgets/controls.h"

namespace vfd {

struct FormControls {
  Timer& Timer1;
  StatusBar& StatusBar1;
  TrackBar& TrackBar1;
  ComboBox& ComboBox1;                               // reply parameter
  ComboBox& ComboBox2;                               // analog setpoint kind
  ComboBox& ComboBox3;                               // drive address
  ComboBox& ComboBox4;                               // drive type
  Label& Label1;                                     // analog setpoint value
  Label& Label2;                                     // reply value
  Lines& Memo1;                                      // sent frames
  Lines& Memo2;                                      // received frames
  Edit& Edit1;                                       // poll interval
  std::array<CheckBox*, kCheckBoxCount> checkBoxes;  // [n - 1] is CheckBox<n>

  CheckBox& CheckBoxN(int n) const { return *checkBoxes[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace vfd
