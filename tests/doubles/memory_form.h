#pragma once
// Test double of the main window: its controls held in memory with the form's starting
// values, for the panel logic to run on headless.

#include <array>
#include <memory>

#include "doubles/memory_controls.h"
#include "ui/form/form_controls.h"

namespace vfd {

struct MemoryForm {
  MemoryForm();
  MemoryForm(const MemoryForm&) = delete;
  MemoryForm& operator=(const MemoryForm&) = delete;

  FormControls Controls();
  MemoryCheckBox& CheckBoxN(int n) { return checkBoxes[static_cast<std::size_t>(n - 1)]; }

  MemoryTimer Timer1;
  MemoryStatusBar StatusBar1;
  MemoryTrackBar TrackBar1;
  MemoryComboBox ComboBox1;
  MemoryComboBox ComboBox2;
  MemoryComboBox ComboBox3;
  MemoryComboBox ComboBox4;
  MemoryLabel Label1;
  MemoryLabel Label2;
  MemoryLines Memo1;
  MemoryLines Memo2;
  MemoryEdit Edit1;
  std::array<MemoryCheckBox, kCheckBoxCount> checkBoxes;
};

}  // namespace vfd
