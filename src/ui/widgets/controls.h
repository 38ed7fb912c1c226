#pragma once
// The few control operations the panel logic calls, independent of any GUI toolkit.
// The window binds them to real widgets; tests use the plain doubles in
// tests/doubles/memory_controls.h. Texts are UTF-8.
//
// Event semantics every binding must keep:
//  - CheckBox: the click event fires on every change of the checked state, whether
//    the user or the program changed it (and only on a change).
//  - ComboBox: the change event fires only for the user (picking an item or typing);
//    SetItemIndex never fires it. Typed text that matches no item means index -1. The
//    index-change event, which binds the box to a model, fires on every change of ItemIndex,
//    whoever made it, once the change is done.
//  - TrackBar: the change event fires on every change of the position, by user or program.
//  - Edit: the change event fires on every change of the text, also by the program.
//  - Timer (core/base/timer.h): the tick event fires periodically while enabled.

#include <string>

#include "core/base/timer.h"

namespace vfd {

// A memo's line list: count, line by zero-based index, append. It keeps its newest lines up
// to the limit it was made with; older ones drop off the top.
class Lines {
 public:
  virtual ~Lines() = default;
  virtual int Count() const = 0;
  virtual std::string Strings(int index) const = 0;
  virtual void Add(const std::string& line) = 0;
};

class CheckBox {
 public:
  virtual ~CheckBox() = default;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetOnClick(Event handler) = 0;
};

class ComboBox {
 public:
  virtual ~ComboBox() = default;
  virtual void ClearItems() = 0;
  virtual void AddItem(const std::string& text) = 0;
  // -1 when no item is selected.
  virtual int ItemIndex() const = 0;
  // Selects an item and shows its text; -1 clears the selection. Fires no event.
  virtual void SetItemIndex(int index) = 0;
  virtual void SetOnChange(Event handler) = 0;
  virtual void SetOnIndexChange(Event handler) = 0;
};

class Edit {
 public:
  virtual ~Edit() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetOnChange(Event handler) = 0;
};

class Label {
 public:
  virtual ~Label() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  // Greyed, the caption is drawn in the toolkit's colour for disabled text; it stays as it is.
  virtual void SetGreyed(bool greyed) = 0;
};

class StatusBar {
 public:
  virtual ~StatusBar() = default;
  virtual void SetPanelText(int panel, const std::string& text) = 0;
  // What the panel's figure means, shown when the pointer rests on it.
  virtual void SetPanelToolTip(int panel, const std::string& text) = 0;
};

class TrackBar {
 public:
  virtual ~TrackBar() = default;
  virtual int Position() const = 0;
  // Clamped to the range, as the slider's own handle is.
  virtual void SetPosition(int position) = 0;
  virtual void SetOnChange(Event handler) = 0;
};

}  // namespace vfd
